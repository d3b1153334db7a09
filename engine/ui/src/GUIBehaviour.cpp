/*
 * Registers the behaviour with the UI system while enabled, if such a system exists.
 */
#include "engine/ui/GUIBehaviour.h"

#include "engine/ui/UISystem.h"

namespace engine {

void GUIBehaviour::OnEnable() {
  if (UISystem* ui = UISystem::Find()) ui->Register(this);
}

void GUIBehaviour::OnDisable() {
  if (UISystem* ui = UISystem::Find()) ui->Unregister(this);
}

}  // namespace engine
