/*
 * Turns flag texts into checked numbers. Bad text gives an empty optional without a message, so
 * the wording is left to the caller. The list and size readers cut the text up and pass each piece
 * to ParseInt, whose rules thus hold for them too.
 */
#include "cli/ArgumentValues.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <string>

namespace app {

std::optional<int> ParseInt(std::string_view text, int minimum, int maximum) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12.5" stops at the point, so ptr falls short of end; a number too large for an int sets ec.
  if (text.empty() || ec != std::errc() || ptr != end || value < minimum || value > maximum) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> ParseIntList(std::string_view text, int minimum, int maximum) {
  std::vector<int> out;
  while (true) {
    const std::size_t comma = text.find(',');
    // A trailing comma, as in "1,", leaves an empty last piece, which ParseInt refuses.
    auto value = ParseInt(text.substr(0, comma), minimum, maximum);
    if (!value) return std::nullopt;
    out.push_back(*value);
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

std::optional<float> ParseFraction(std::string_view text) {
  // strtof rather than from_chars: the latter is missing for floats in older standard libraries.
  const std::string copy(text);
  if (copy.empty() || !(std::isdigit(static_cast<unsigned char>(copy[0])) || copy[0] == '.')) return std::nullopt;
  char* end = nullptr;
  const float value = copy.empty() ? 0.0f : std::strtof(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value <= 0.0f || value > 1.0f)
    return std::nullopt;
  return value;
}

std::optional<ScreenSize> ParseSize(std::string_view text, int maxSide) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto width = ParseInt(text.substr(0, x), 1, maxSide);
  // The split is at the first x, so "1x2x3" leaves "2x3" here and is refused.
  auto height = ParseInt(text.substr(x + 1), 1, maxSide);
  if (!width || !height) return std::nullopt;
  return ScreenSize{*width, *height};
}

}  // namespace app
