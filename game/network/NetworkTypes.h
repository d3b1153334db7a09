#pragma once
// Registers the multiplayer components by the names scene files use.

namespace Game::Network {

void RegisterNetworkTypes();

}  // namespace Game::Network
