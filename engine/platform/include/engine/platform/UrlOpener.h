#pragma once
// Opens a web address with the system's handler. Only http and https addresses are opened; the
// program that shows them is injectable, so tests never start a browser.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class UrlOpener {
 public:
  /// Shows `url`, or says why it could not.
  using Launcher = std::function<Result<void>(const std::string& url)>;

  static constexpr std::size_t kMaxUrlBytes = 8 * 1024;

  /// Opens addresses with xdg-open.
  UrlOpener();
  explicit UrlOpener(Launcher launcher);

  /// Opens an acceptable address (see IsAcceptable); anything else is refused with a warning. A
  /// failing launcher is logged as an error. True when the address was handed to the launcher and
  /// it succeeded.
  bool Open(std::string_view url) const;

  /// "http://" or "https://" (any letter case) with a host, at most kMaxUrlBytes, made only of
  /// the characters an address may carry (no spaces, controls, quotes or non-ASCII bytes).
  static bool IsAcceptable(std::string_view url);

  /// The default launcher: xdg-open from PATH with the address as its only argument, detached,
  /// without a shell.
  static Result<void> LaunchWithXdgOpen(const std::string& url);

 private:
  Launcher m_launcher;
};

}  // namespace engine
