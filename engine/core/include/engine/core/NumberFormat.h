#pragma once
// Custom numeric formats in the .NET style the game's texts use: '0' is a required digit, '#' an
// optional one, ',' between digit places turns on thousands grouping, '.' starts the fraction.
// Examples: "###,###,##0" -> "1,234,567", "00.00" -> "03.50", "##0" -> "7".

#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
 public:
  static std::string Format(double value, std::string_view pattern);

  /// The culture's separators; the game sets them from the current language.
  static void SetSeparators(std::string group, std::string decimal);
  static const std::string& groupSeparator();
  static const std::string& decimalSeparator();
};

}  // namespace engine
