#pragma once
// The pause screen (the object this component is on): Pause stops the game clock and every sound
// of the scene; every way out of it (resume, restart, exit) starts them again. Leaving a race
// against another phone (exit, or restart, which then exits) ends the networked game.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class PauseMenu : public engine::Component {
 public:
  /// The scene the exit goes to.
  static constexpr const char* kExitScene = "vehicle_selection";

  /// Bound to Resume, Restart and Exit when set.
  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> exitButton;

  void Pause();
  void Resume();
  /// Loads the race scene again at once, without the loader scene; in a networked race, Exit.
  void Restart();
  /// Leaves for the exit scene through the loader, ending a networked game first.
  void Exit();
  /// Pauses / resumes every sound source of the scene.
  static void PauseAllSounds();
  static void ResumeAllSounds();

  void Awake() override;
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  static bool InNetworkedRace();
};
