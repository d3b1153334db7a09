#include "ui/menus/MenusTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/menus/ColorSelection.h"

namespace UI::Menus {

void RegisterMenusTypes() { engine::TypeRegistry::AddComponent<ColorSelection>("ColorSelection"); }

}  // namespace UI::Menus
