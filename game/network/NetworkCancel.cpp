/*
 * Connects a button's click to shutting the session down and then loading the main menu.
 */
#include "network/NetworkCancel.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/Button.h"
#include "network/NetworkController.h"
#include "ui/SceneLoader.h"

namespace Game::Network {

void NetworkCancel::CancelMultiplayer() {
  NetworkController::Shutdown();
  GameUI::SceneLoader::LoadScene("main_menu");
}

void NetworkCancel::Start() {
  // A button set in the data wins over one on this object; with neither, no listener is added.
  if (!button) button = gameObject().GetComponent<engine::Button>();
  if (button) button->onClick.AddListener([this] { CancelMultiplayer(); });
}

void NetworkCancel::Deserialize(const engine::FieldReader& r) { r.ReadComponent("button", button); }

}  // namespace Game::Network
