/*
 * Start schedules LoadScene with a delay; the scene name is read when the delay ends, not when it
 * begins.
 */
#include "ui/LoadSceneIsSeconds2.h"

#include "engine/core/FieldReader.h"
#include "ui/SceneLoader.h"

namespace GameUI {

void LoadSceneIsSeconds2::Deserialize(const engine::FieldReader& reader) {
  reader.Read("m_sceneName", m_sceneName);
  reader.Read("m_seconds", m_seconds);
}

void LoadSceneIsSeconds2::Start() { Invoke([this] { LoadScene(); }, m_seconds); }

void LoadSceneIsSeconds2::LoadScene() { SceneLoader::LoadScene(m_sceneName); }

}  // namespace GameUI
