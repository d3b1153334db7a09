#include "engine/core/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
std::string g_group = ",";
std::string g_decimal = ".";
}  // namespace

void NumberFormat::SetSeparators(std::string group, std::string decimal) {
  g_group = std::move(group);
  g_decimal = std::move(decimal);
}
const std::string& NumberFormat::groupSeparator() { return g_group; }
const std::string& NumberFormat::decimalSeparator() { return g_decimal; }

std::string NumberFormat::Format(double value, std::string_view pattern) {
  // Split the pattern into its integer and fraction parts; text around the digits is kept.
  std::size_t first = pattern.find_first_of("#0");
  if (first == std::string_view::npos) return std::string(pattern);
  std::size_t last = pattern.find_last_of("#0");
  std::string_view prefix = pattern.substr(0, first);
  std::string_view body = pattern.substr(first, last - first + 1);
  std::string_view suffix = pattern.substr(last + 1);

  std::size_t dot = body.find('.');
  std::string_view intPart = body.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);

  int minInt = 0;
  bool grouping = false;
  for (char c : intPart) {
    if (c == '0') ++minInt;
    if (c == ',') grouping = true;
  }
  // A trailing comma scales by 1000 in .NET; none of our patterns use it, so it is ignored.
  int minFrac = 0, maxFrac = 0;
  for (char c : fracPart) {
    if (c == '0') {
      ++minFrac;
      ++maxFrac;
    } else if (c == '#') {
      ++maxFrac;
    }
  }

  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");

  // Round half away from zero at the last fraction place, as .NET's custom formats do.
  double scale = std::pow(10.0, maxFrac);
  double rounded = std::round(std::fabs(value) * scale);
  bool negative = value < 0 && rounded != 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", rounded);
  std::string digits = buf;
  while (static_cast<int>(digits.size()) <= maxFrac) digits.insert(digits.begin(), '0');
  std::string intDigits = digits.substr(0, digits.size() - maxFrac);
  std::string fracDigits = digits.substr(digits.size() - maxFrac);

  // Strip leading zeros down to the required count.
  std::size_t lead = 0;
  while (lead < intDigits.size() && intDigits[lead] == '0' &&
         static_cast<int>(intDigits.size() - lead) > minInt)
    ++lead;
  intDigits = intDigits.substr(lead);
  while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');
  while (static_cast<int>(fracDigits.size()) > minFrac && !fracDigits.empty() && fracDigits.back() == '0')
    fracDigits.pop_back();

  std::string out;
  if (grouping && intDigits.size() > 3) {
    std::size_t n = intDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
      out += intDigits[i];
      std::size_t remaining = n - i - 1;
      if (remaining > 0 && remaining % 3 == 0) out += g_group;
    }
  } else {
    out = intDigits;
  }
  if (!fracDigits.empty()) out += g_decimal + fracDigits;
  if (negative) out.insert(out.begin(), '-');
  return std::string(prefix) + out + std::string(suffix);
}

}  // namespace engine
