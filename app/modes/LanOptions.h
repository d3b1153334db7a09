#pragma once
// Where a multiplayer run meets the other phone: the game's port, the discovery's port and the
// addresses its requests go to. Left empty, the engine's and the discovery's own (every
// interface's directed broadcast); tests set them so two runs on one machine meet over loopback
// and parallel runs never meet each other.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct EngineSetup;
}

namespace app {

struct LanOptions {
  std::optional<std::uint16_t> port;           // the game's port
  std::optional<std::uint16_t> discoveryPort;  // the discovery's port
  std::vector<std::string> broadcast;          // dotted IPv4 addresses the requests go to

  bool empty() const { return !port && !discoveryPort && broadcast.empty(); }
  /// Puts the game's port into `setup` and makes every discovery made from now on use the
  /// discovery's port and addresses; call before the lobby loads.
  void Apply(engine::EngineSetup& setup) const;
};

}  // namespace app
