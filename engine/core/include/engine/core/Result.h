#pragma once
// The one way an operation that can fail says so: files, the preference store, untrusted bytes and,
// later, sockets return a Result instead of a bool with an out parameter, an optional, an error
// string or an exception, so a failure can never unwind through game code or be dropped unseen.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// A value or the message saying why there is none.
template <class T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(std::move(value)); }
  static Result Fail(std::string message) { return Result(std::nullopt, std::move(message)); }

  bool IsOk() const noexcept { return m_value.has_value(); }
  explicit operator bool() const noexcept { return IsOk(); }

  /// The value; only when IsOk().
  T& Value() & { assert(IsOk()); return *m_value; }
  const T& Value() const& { assert(IsOk()); return *m_value; }
  T&& Value() && { assert(IsOk()); return std::move(*m_value); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }

  /// Why there is no value; empty when IsOk().
  const std::string& Error() const noexcept { return m_error; }

 private:
  explicit Result(T value) : m_value(std::move(value)) {}
  Result(std::nullopt_t, std::string message) : m_error(std::move(message)) {}

  std::optional<T> m_value;
  std::string m_error;
};

/// Success, or the message saying what failed, for operations that give nothing back.
template <>
class [[nodiscard]] Result<void> {
 public:
  static Result Ok() { return Result(true, {}); }
  static Result Fail(std::string message) { return Result(false, std::move(message)); }

  bool IsOk() const noexcept { return m_ok; }
  explicit operator bool() const noexcept { return IsOk(); }

  /// What failed; empty when IsOk().
  const std::string& Error() const noexcept { return m_error; }

 private:
  Result(bool ok, std::string message) : m_ok(ok), m_error(std::move(message)) {}

  bool m_ok;
  std::string m_error;
};

}  // namespace engine
