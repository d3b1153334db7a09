#pragma once
// The menus' texts by localisation key.

#include <string>
#include <string_view>

namespace UI::Menus {

/// The text of `key` in the current language, or the key itself when the language lacks it, so a
/// missing translation shows up on screen instead of as an empty label.
std::string Localised(std::string_view key);

}  // namespace UI::Menus
