#pragma once

namespace UI::Menus {

/// Registers the tuning scene's manager and its menus under their type names.
void RegisterTuningMenusTypes();

}  // namespace UI::Menus
