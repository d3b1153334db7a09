#pragma once
// Text from outside (keys, addresses) put into log lines: bounded and without control characters.

#include <string>
#include <string_view>

namespace engine {

inline std::string LogText(std::string_view text, std::size_t maxChars = 120) {
  std::string out = "\"";
  for (char c : text.substr(0, maxChars)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > maxChars) out += "...";
  return out + "\"";
}

}  // namespace engine
