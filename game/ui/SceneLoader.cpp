/*
 * Changes scene in two steps: the static LoadScene stores the target and opens the loader scene,
 * whose component then loads that target in the background. The static name carries the request
 * across the switch.
 */
#include "ui/SceneLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "ui/UICircleProgress.h"

namespace GameUI {

void SceneLoader::LoadScene(const std::string& name) {
  sceneName = name;
  engine::Engine::Current().scenes().LoadScene(kLoaderScene);
}

void SceneLoader::Deserialize(const engine::FieldReader& reader) { reader.ReadComponent("progressRing", progressRing); }

void SceneLoader::Start() {
  // A copy, so falling back to the placeholder leaves sceneName holding the name that was asked
  // for.
  std::string target = sceneName;
  if (!engine::SceneManager::IsRegistered(target)) {
    engine::Log::Warning("SceneLoader: there is no scene \"" + target + "\" yet; showing the placeholder.");
    target = kPlaceholderScene;
  }
  m_operation = engine::Engine::Current().scenes().LoadSceneAsync(target);
  if (m_operation) m_operation->allowSceneActivation = true;
}

void SceneLoader::Update() {
  // A background load holds at 0.9 until it takes over: that is the full ring.
  if (m_operation && progressRing) progressRing->SetProgress(std::clamp(m_operation->progress() / 0.9f, 0.0f, 1.0f));
}

}  // namespace GameUI
