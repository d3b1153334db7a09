#pragma once
// The command line split into its flags, checked against the flags the executable knows: an
// unknown flag, a flag without its value, a flag given twice or a stray word is an error, so
// nothing a user typed is silently ignored.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct FlagSpec {
  std::string_view name;  // "--scene"
  bool takesValue;
};

class Arguments {
 public:
  /// The flags of `args` as `known` describes them; none, with `error` saying what is wrong.
  static std::optional<Arguments> Parse(const std::vector<std::string>& args, const std::vector<FlagSpec>& known,
                                        std::string& error);

  bool Has(std::string_view flag) const { return m_flags.count(std::string(flag)) > 0; }
  /// The value given to `flag`, or `fallback` when the flag is absent.
  std::string Value(std::string_view flag, std::string fallback = {}) const;
  /// The flags given, in name order.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::string> m_flags;
};

}  // namespace app
