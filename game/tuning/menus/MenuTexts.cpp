/*
 * TagName goes through Get, so a slot with no text in the language shows its save string.
 */
#include "tuning/menus/MenuTexts.h"

#include "settings/Language.h"

namespace UI::Menus {

std::string MenuTexts::Get(std::string_view key) {
  return GameSettings::Language::GetString(key).value_or(std::string(key));
}

std::string MenuTexts::TagName(VehicleTags::Tags tag) { return Get(VehicleTags::ToSaveString(tag)); }

}  // namespace UI::Menus
