/*
 * Sends a click on the object's own Button to SceneLoader with the scene name read from data.
 */
#include "ui/SceneButton.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "ui/SceneLoader.h"

namespace GameUI {

void SceneButton::Deserialize(const engine::FieldReader& reader) { reader.Read("sceneName", sceneName); }

void SceneButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warning("SceneButton on \"" + gameObject().name() + "\": the object has no Button.");
    return;
  }
  // Awake adds the listener once; sceneName is read at click time, so a later change to it still
  // counts.
  button->onClick.AddListener([self = engine::Ref<SceneButton>(this)] {
    if (self) self->Go();
  });
}

void SceneButton::Go() const { SceneLoader::LoadScene(sceneName); }

}  // namespace GameUI
