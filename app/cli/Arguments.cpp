/*
 * Splits the words into a map from flag to value in one pass and stops at the first error. Parse
 * fills the map, and Has, Value and Names only read it afterwards. A flag that takes no value is
 * stored with an empty text, so its presence is what counts.
 */
#include "cli/Arguments.h"

#include <algorithm>

namespace app {

std::optional<Arguments> Arguments::Parse(const std::vector<std::string>& args, const std::vector<FlagSpec>& known,
                                          std::string& error) {
  Arguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    auto spec = std::find_if(known.begin(), known.end(), [&](const FlagSpec& f) { return f.name == word; });
    if (spec == known.end()) {
      error = word.starts_with("-") ? "unknown flag " + word : "unexpected word \"" + word + "\"";
      return std::nullopt;
    }
    if (out.Has(word)) {
      error = word + " is given twice";
      return std::nullopt;
    }
    std::string value;
    if (spec->takesValue) {
      // A flag followed by another flag lost its value; "-" alone is a value (standard input).
      if (i + 1 >= args.size() || (args[i + 1].starts_with("--") && args[i + 1].size() > 2)) {
        error = word + " needs a value";
        return std::nullopt;
      }
      // Steps over the value as well, or the loop would read it as the next flag.
      value = args[++i];
    }
    out.m_flags.emplace(word, std::move(value));
  }
  return out;
}

std::string Arguments::Value(std::string_view flag, std::string fallback) const {
  auto it = m_flags.find(std::string(flag));
  // The fallback is for absent flags only.
  return it == m_flags.end() ? fallback : it->second;
}

std::vector<std::string> Arguments::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : m_flags) names.push_back(entry.first);
  return names;
}

}  // namespace app
