#pragma once
// The boot scene's hand-over: the next scene ("language_selection" on the very first launch, else
// "main_menu") loads in the background at once but takes over only after `seconds`, so the boot
// screen shows for at least that long.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace GameUI {

class LoadSceneInSeconds : public engine::Component {
 public:
  /// Least time on the game clock before the next scene may take over.
  float seconds = 1.0f;
  float startTime = 0.0f;
  /// The pending background load; none before the first frame.
  std::shared_ptr<engine::AsyncOperation> sceneLoader;

  /// The scene the boot hands over to: the language choice until one was made, then the main menu.
  static const char* NextScene();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace GameUI
