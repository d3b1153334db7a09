/*
 * Makes the component classes of the tuning scene known to the engine's type registry, each under
 * a text name equal to its class name.
 */
#include "tuning/menus/TuningMenusTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tuning/menus/ColorSelectionControls.h"
#include "tuning/menus/ColorsMenu.h"
#include "tuning/menus/PaintMenu.h"
#include "tuning/menus/PerformanceMenu.h"
#include "tuning/menus/TuningMenu.h"
#include "tuning/menus/TuningMenuManager.h"
#include "tuning/menus/TuningSceneManager.h"

namespace UI::Menus {

void RegisterTuningMenusTypes() {
  using engine::TypeRegistry;
  // A new menu component needs its own line here. TagIcon has none because it is a plain struct
  // that the menus read themselves, not a component.
  TypeRegistry::AddComponent<TuningMenu>("TuningMenu");
  TypeRegistry::AddComponent<TuningMenuManager>("TuningMenuManager");
  TypeRegistry::AddComponent<PerformanceMenu>("PerformanceMenu");
  TypeRegistry::AddComponent<ColorsMenu>("ColorsMenu");
  TypeRegistry::AddComponent<ColorSelectionControls>("ColorSelectionControls");
  TypeRegistry::AddComponent<PaintMenu>("PaintMenu");
  TypeRegistry::AddComponent<TuningSceneManager>("TuningSceneManager");
}

}  // namespace UI::Menus
