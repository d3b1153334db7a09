#pragma once

namespace UI::Menus {

/// Registers the menus' component types under their type names.
void RegisterMenusTypes();

}  // namespace UI::Menus
