/*
 * Adds the menu component classes to the engine's type registry; each name is a string of its own,
 * so renaming a class leaves its registered name as it was, and a further component needs its own
 * line here.
 */
#include "ui/menus/MenusTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/menus/BuyMenu.h"
#include "ui/menus/ColorSelection.h"
#include "ui/menus/ItemsSnap.h"
#include "ui/menus/MainMenuUI.h"
#include "ui/menus/SelectionMenu.h"
#include "ui/menus/VehicleSelectionUI.h"

namespace UI::Menus {

void RegisterMenusTypes() {
  engine::TypeRegistry::AddComponent<ColorSelection>("ColorSelection");
  engine::TypeRegistry::AddComponent<ItemsSnap>("ItemsSnap");
  engine::TypeRegistry::AddComponent<BuyMenu>("BuyMenu");
  engine::TypeRegistry::AddComponent<SelectionMenu>("SelectionMenu");
  engine::TypeRegistry::AddComponent<MainMenuUI>("MainMenuUI");
  engine::TypeRegistry::AddComponent<VehicleSelectionUI>("VehicleSelectionUI");
}

}  // namespace UI::Menus
