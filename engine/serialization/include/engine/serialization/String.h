#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::nrbf {

/// A string of an object graph: null or UTF-8 text, carrying the identity the format keeps.
///
/// The format writes a string once and refers back to it when the same instance is met
/// again, so identity decides the bytes. Two kinds exist, as in C#:
/// - interned strings (made from text, like C# literals): all equal interned strings are one
///   instance, so equal tags written by game code are stored once;
/// - distinct instances (Instance(), and every string read from a stream): each is its own
///   instance, shared only by copies of it, so a stream read back keeps its own sharing.
/// Copies share the instance; comparison with == is by value.
class String {
 public:
  /// The null string.
  String() noexcept = default;
  String(std::nullptr_t) noexcept {}
  /// Interned text; a null pointer gives the null string.
  String(const char* text);
  /// Interned text.
  String(std::string text);

  /// A new instance that no other string shares, even when the text is equal.
  static String Instance(std::string text);

  bool IsNull() const noexcept { return m_text == nullptr; }
  bool IsInterned() const noexcept { return m_interned; }
  /// The text; empty for the null string.
  std::string_view View() const noexcept { return m_text ? std::string_view(*m_text) : std::string_view(); }
  /// The text's storage, or nullptr for the null string; the address is the instance's identity.
  const std::string* Get() const noexcept { return m_text.get(); }

  /// Whether a writer must treat both as one instance (both null counts too).
  bool SameInstance(const String& other) const noexcept;

  friend bool operator==(const String& a, const String& b) noexcept;
  friend bool operator==(const String& a, std::string_view text) noexcept;
  friend bool operator==(const String& a, const char* text) noexcept;
  friend bool operator==(const String& a, const std::string& text) noexcept { return a == std::string_view(text); }

 private:
  String(std::shared_ptr<const std::string> text, bool interned) noexcept
      : m_text(std::move(text)), m_interned(interned) {}

  std::shared_ptr<const std::string> m_text;
  bool m_interned = false;
};

}  // namespace engine::nrbf
