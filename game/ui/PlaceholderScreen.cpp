/*
 * Puts the requested scene's name, which SceneLoader's static still holds after its fallback load,
 * into an optional label.
 */
#include "ui/PlaceholderScreen.h"

#include "engine/core/FieldReader.h"
#include "ui/SceneLoader.h"

namespace GameUI {

void PlaceholderScreen::Deserialize(const engine::FieldReader& reader) { reader.ReadComponent("sceneLabel", sceneLabel); }

void PlaceholderScreen::Start() {
  if (sceneLabel) sceneLabel->SetText(SceneLoader::sceneName);
}

}  // namespace GameUI
