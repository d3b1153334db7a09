/*
 * Fills the engine's type registry with the multiplayer components, so each can be looked up by a
 * text name.
 */
#include "network/NetworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "network/CustomNetworkDiscovery.h"
#include "network/CustomNetworkManager.h"
#include "network/DisconnectedMessage.h"
#include "network/NetworkCancel.h"
#include "network/NetworkController.h"
#include "network/NetworkPlayer.h"

namespace Game::Network {

void RegisterNetworkTypes() {
  using engine::TypeRegistry;
  // The strings are what scene files refer to, so renaming a class must leave its string
  // unchanged.
  TypeRegistry::AddComponent<CustomNetworkDiscovery>("CustomNetworkDiscovery");
  TypeRegistry::AddComponent<CustomNetworkManager>("CustomNetworkManager");
  TypeRegistry::AddComponent<NetworkController>("NetworkController");
  TypeRegistry::AddComponent<NetworkCancel>("NetworkCancel");
  TypeRegistry::AddComponent<DisconnectedMessage>("DisconnectedMessage");
  TypeRegistry::AddComponent<NetworkPlayer>("NetworkPlayer");
}

}  // namespace Game::Network
