#pragma once
// The pause screen (the object this component is on): Pause stops the game clock and every sound
// of the scene; every way out of it (resume, restart, exit) starts them again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class PauseMenu : public engine::Component {
 public:
  /// The screen's buttons, each bound to the call of its name on first activation; any may be absent.
  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> exitButton;

  /// The scene the exit goes to.
  static constexpr const char* kExitScene = "vehicle_selection";

  void Pause();
  void Resume();
  /// Loads the race scene again at once, without the loader scene.
  void Restart();
  void Exit();
  /// Pauses / resumes every sound source of the scene.
  static void PauseAllSounds();
  static void ResumeAllSounds();

  void Start() override;
  void Deserialize(const engine::FieldReader& reader) override;
};
