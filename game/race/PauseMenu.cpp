#include "race/PauseMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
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
  ResumeAllSounds();
  engine::Time::SetTimeScale(1.0f);
  auto& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeSceneName());
}

void PauseMenu::Exit() {
  ResumeAllSounds();
  engine::Time::SetTimeScale(1.0f);
  GameUI::SceneLoader::LoadScene(kExitScene);
}

void PauseMenu::PauseAllSounds() {
  for (auto* s : engine::Engine::Current().FindObjectsOfType<engine::AudioSource>()) s->Pause();
}

void PauseMenu::ResumeAllSounds() {
  for (auto* s : engine::Engine::Current().FindObjectsOfType<engine::AudioSource>()) s->UnPause();
}
