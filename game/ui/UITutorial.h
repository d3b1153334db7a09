#pragma once
// A prepared help panel shown once in the game's lifetime, `delay` seconds after its scene
// starts, never during a multiplayer game. With freezeTime the game stands still and every sound
// of the scene is muted while it is open. Showing it stores 1 under `uniqueId`.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace GameUI {

class UITutorial : public engine::Component {
 public:
  std::string uniqueId = "default_tutorial";
  engine::Ref<engine::GameObject> menuRoot;
  bool freezeTime = false;
  float delay = 1.0f;
  /// Run time: the sources muted while the panel is open.
  std::vector<engine::Ref<engine::AudioSource>> audios;
  /// Wired to CloseMenu on waking; optional.
  engine::Ref<engine::Button> closeButton;

  /// Whether a multiplayer game is on; the race installs it (the front end sits below the race).
  static inline std::function<bool()> multiplayerMode;
  /// Tutorials are for a player at the window: headless runs, scripts and screenshots leave them
  /// out unless asked, so an overlay never stands in the way of an automated run.
  static inline bool tutorialsAllowed = false;

  void EnableMenu();
  /// Bound to the panel's close button.
  void CloseMenu();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
};

}  // namespace GameUI
