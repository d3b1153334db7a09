/*
 * Starts loading the next scene in Start, holds back its activation, and lets Update release it
 * once the wait is over.
 */
#include "ui/LoadSceneInSeconds.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameUI {

const char* LoadSceneInSeconds::NextScene() {
  // Only the presence of the key counts, not its value.
  return GameSettings::PlayerPrefs::HasKey(GameSettings::PreferenceKeys::kFirstTimePlaying) ? "main_menu"
                                                                                            : "language_selection";
}

void LoadSceneInSeconds::Deserialize(const engine::FieldReader& reader) { reader.Read("seconds", seconds); }

void LoadSceneInSeconds::Start() {
  startTime = engine::Time::time();
  sceneLoader = engine::Engine::Current().scenes().LoadSceneAsync(NextScene());
  // Without this the scene could take over as soon as it had loaded, cutting the boot screen
  // short.
  if (sceneLoader) sceneLoader->allowSceneActivation = false;
}

void LoadSceneInSeconds::Update() {
  if (sceneLoader && engine::Time::time() - startTime > seconds) sceneLoader->allowSceneActivation = true;
}

}  // namespace GameUI
