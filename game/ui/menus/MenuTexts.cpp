/*
 * Wraps the language lookup so that callers need not handle a missing entry.
 */
#include "ui/menus/MenuTexts.h"

#include "settings/Language.h"

namespace UI::Menus {

std::string Localised(std::string_view key) {
  return GameSettings::Language::GetString(key).value_or(std::string(key));
}

}  // namespace UI::Menus
