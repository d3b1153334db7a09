#pragma once
// The game's side of the network manager: it starts and stops the engine's host and client for the
// lobby, spawns a player object for every connected player on the host (the host's own when it
// starts, a joiner's when its link is established) and builds each phone's copy of it from the
// player template, and raises the game's class-wide connection events after the manager's own
// reaction. It survives scene changes with the session; destroying it ends the session and
// removes the player objects.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/NetSettings.h"

namespace engine::net {
class NetworkManager;
}

namespace Game::Network {

class CustomNetworkManager : public engine::Component {
 public:
  struct ConnArgs {
    engine::net::ConnectionId conn = engine::net::kLocalConnection;
  };

  static inline CustomNetworkManager* singleton = nullptr;
  static inline engine::Event<engine::EventArgs> onStartHostEvent;
  static inline engine::Event<ConnArgs> OnServerConnectEvent;
  static inline engine::Event<engine::EventArgs> OnServerDisconnectedEvent;
  static inline engine::Event<engine::EventArgs> OnClientDisconnectedEvent;

  /// Where the client connects: a dotted address.
  std::string networkAddress = "127.0.0.1";
  /// The port the host serves on and the client connects to; 0 keeps the engine's setting.
  int networkPort = 0;
  /// Players the host admits, its own local client included.
  int maxConnections = 2;
  /// The resource path of the object template each player object is built from.
  std::string playerTemplate = "Network/NetworkPlayer";

  /// The engine's manager, or none when the engine runs without a network.
  engine::net::NetworkManager* manager() const;
  bool serverActive() const;
  bool clientConnected() const;
  /// Connections the server counts, its own local client included.
  std::size_t connectionCount() const;

  /// Hosting: server and local client in one. False, logged, when the port is taken.
  bool StartHost();
  /// Connects to `networkAddress`; false, logged, when the attempt cannot start.
  bool StartClient();
  /// Ends whatever runs: the other phone is told.
  void StopHost();
  void StopServer() { StopHost(); }
  void StopClient() { StopHost(); }

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void ApplySettings();
  void SpawnPlayerObject(std::uint32_t objectId);
  void DespawnPlayerObject(std::uint32_t objectId);

  std::uint64_t m_serverConnect = 0, m_serverDisconnect = 0, m_clientConnect = 0, m_clientDisconnect = 0;
  std::uint64_t m_spawned = 0, m_despawned = 0;
};

}  // namespace Game::Network
