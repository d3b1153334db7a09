/*
 * Shows and hides the pause screen while switching two things that reach beyond it: the engine's
 * time scale and the scene's audio sources. Pause sets the scale to 0, and Resume, Restart and
 * Exit each put it back to 1 and unpause the sounds. Restart and Exit first ask whether a
 * networked race is running, since that decides whether the session must be left.
 */
#include "race/PauseMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "race/GameplayManager.h"
#include "race/MultiplayerRace.h"
#include "ui/SceneLoader.h"

void PauseMenu::Awake() {
  if (resumeButton) resumeButton->onClick.AddListener([this] { Resume(); });
  if (restartButton) restartButton->onClick.AddListener([this] { Restart(); });
  if (exitButton) exitButton->onClick.AddListener([this] { Exit(); });
}

void PauseMenu::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("resumeButton", resumeButton);
  r.ReadComponent("restartButton", restartButton);
  r.ReadComponent("exitButton", exitButton);
}

void PauseMenu::Pause() {
  gameObject().SetActive(true);
  engine::Time::SetTimeScale(0.0f);
  PauseAllSounds();
}

void PauseMenu::Resume() {
  gameObject().SetActive(false);
  engine::Time::SetTimeScale(1.0f);
  ResumeAllSounds();
}

void PauseMenu::Restart() {
  // A race against another phone cannot start over alone: leaving it is all a restart can do.
  if (InNetworkedRace()) return Exit();
  ResumeAllSounds();
  // The scale belongs to the engine's clock, not to this object, so it is restored before the
  // scene is replaced; nothing else in this class would do it.
  engine::Time::SetTimeScale(1.0f);
  auto& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeSceneName());
}

void PauseMenu::Exit() {
  // Leaving a race against another phone ends the networked game; the other phone is told.
  if (InNetworkedRace()) MultiplayerRace::current()->Leave();
  ResumeAllSounds();
  engine::Time::SetTimeScale(1.0f);
  GameUI::SceneLoader::LoadScene(kExitScene);
}

// True only when a race is installed as well as the mode flag set, so callers may use current()
// without a null test of their own.
bool PauseMenu::InNetworkedRace() { return GameplayManager::multiplayerMode && MultiplayerRace::current(); }

void PauseMenu::PauseAllSounds() {
  for (auto* s : engine::Engine::Current().FindObjectsOfType<engine::AudioSource>()) s->Pause();
}

void PauseMenu::ResumeAllSounds() {
  for (auto* s : engine::Engine::Current().FindObjectsOfType<engine::AudioSource>()) s->UnPause();
}
