/*
 * Ties the GameOver class to its data name in the engine's type registry.
 */
#include "ui/screens/ScreensTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/screens/GameOver.h"

namespace UI::Screens {

void RegisterScreensTypes() { engine::TypeRegistry::AddComponent<GameOver>("GameOver"); }

}  // namespace UI::Screens
