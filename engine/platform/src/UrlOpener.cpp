/*
 * Hands web addresses to the desktop's opener after checking them. Open runs IsAcceptable first,
 * so a launcher only ever receives an address that passed, and both refusals and launch failures
 * are logged and returned as false. The launcher is a replaceable callable, xdg-open by default.
 */
#include "engine/platform/UrlOpener.h"

#include <utility>

#include "DetachedProcess.h"
#include "LogText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Folds only `text`, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The unreserved and reserved characters of an address, plus '%' for escapes.
bool IsAddressChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

}  // namespace

UrlOpener::UrlOpener() : m_launcher(&UrlOpener::LaunchWithXdgOpen) {}

UrlOpener::UrlOpener(Launcher launcher) : m_launcher(std::move(launcher)) {}

bool UrlOpener::Open(std::string_view url) const {
  if (!IsAcceptable(url)) {
    Log::Warning("Refusing to open the address " + LogText(url) + ": only http and https addresses are opened");
    return false;
  }
  // An empty launcher becomes a failure with an empty error, logged below as "no launcher".
  const Result<void> launched = m_launcher ? m_launcher(std::string(url)) : Result<void>::Fail({});
  if (!launched) {
    const std::string& why = launched.Error();
    Log::Error("Cannot open the address " + LogText(url) + ": " + (why.empty() ? "no launcher" : why));
    return false;
  }
  return true;
}

bool UrlOpener::IsAcceptable(std::string_view url) {
  if (url.size() > kMaxUrlBytes) return false;
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  // Spaces, double quotes, control bytes and non-ASCII bytes are refused; they must arrive
  // percent-encoded.
  for (char c : url)
    if (!IsAddressChar(c)) return false;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  // With no '/', '?' or '#', hostEnd is npos and substr stops at the end of the address.
  const std::string_view authority = url.substr(hostStart, hostEnd - hostStart);
  const std::size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host[0] != ':';
}

Result<void> UrlOpener::LaunchWithXdgOpen(const std::string& url) { return SpawnDetached("xdg-open", {url}); }

}  // namespace engine
