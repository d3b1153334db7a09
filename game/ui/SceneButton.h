#pragma once
// A button that changes scene: a click on the Button of its object goes to `sceneName` through
// the loader scene. Menus are laid out in data, so their buttons say where they lead.

#include <string>

#include "engine/core/Component.h"

namespace GameUI {

class SceneButton : public engine::Component {
 public:
  std::string sceneName = "main_menu";

  /// Goes to `sceneName` through the loader scene.
  void Go() const;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  /// Wires the object's Button; an object without one is logged.
  void Awake() override;
};

}  // namespace GameUI
