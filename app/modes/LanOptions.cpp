/*
 * Hands the run's ports and addresses to the engine set-up and the network discovery.
 */
#include "modes/LanOptions.h"

#include "engine/setup/EngineSetup.h"
#include "network/CustomNetworkDiscovery.h"

namespace app {

void LanOptions::Apply(engine::EngineSetup& setup) const {
  if (port) setup.netSettings.port = *port;
  if (!discoveryPort && broadcast.empty()) {
    Game::Network::CustomNetworkDiscovery::UseSettingsNext(std::nullopt);
    return;
  }
  // Starts from the default settings, so addresses given without a port keep the default discovery
  // port.
  engine::net::DiscoverySettings discovery;
  if (discoveryPort) discovery.port = *discoveryPort;
  discovery.broadcastAddresses = broadcast;
  Game::Network::CustomNetworkDiscovery::UseSettingsNext(discovery);
}

}  // namespace app
