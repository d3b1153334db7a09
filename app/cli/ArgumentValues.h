#pragma once
// Readers of the command line's values. Each takes the whole text or nothing: "1280x720abc",
// "12.5" for a count or "0.9x" for a fraction are refused, not read up to the junk.

#include <optional>
#include <string_view>
#include <vector>

namespace app {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

/// A whole number in [minimum, maximum].
std::optional<int> ParseInt(std::string_view text, int minimum, int maximum);
/// Whole numbers in [minimum, maximum] split by commas ("0,2,1"), none of them empty.
std::optional<std::vector<int>> ParseIntList(std::string_view text, int minimum, int maximum);
/// A decimal number in (0, 1].
std::optional<float> ParseFraction(std::string_view text);
/// "WIDTHxHEIGHT" in pixels, each side in [1, maxSide].
std::optional<ScreenSize> ParseSize(std::string_view text, int maxSide);

}  // namespace app
