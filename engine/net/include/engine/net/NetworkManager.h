#pragma once
// The host, client and server of a networked game over ENet. A host is a server and a local
// client at once (connection 0); a joiner is a client of a remote host. Every message, event and
// call is delivered inside Poll, which the loop calls on the main thread, so nothing is locked.
//
// A link counts as joined only once the host's reliable welcome has arrived (ENet's connect event
// comes on the joiner's side up to seconds before the host's): before it the client sends nothing
// and the host accepts no command. Server commands are run only for the object's owner.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/net/NetReader.h"
#include "engine/net/NetSettings.h"

namespace engine::net {

struct NetMessage;

struct ConnectionEventArgs {
  ConnectionId connection = kLocalConnection;
  DisconnectReason reason = DisconnectReason::None;
};

struct ObjectEventArgs {
  std::uint32_t objectId = 0;
  ConnectionId owner = kLocalConnection;
};

class NetworkManager {
 public:
  /// A server command's body, run on the host: the sender's connection and the parameters.
  using CommandHandler = std::function<void(ConnectionId sender, std::uint32_t objectId, NetReader& params)>;
  /// A client call's or targeted call's body, run on a client.
  using RpcHandler = std::function<void(std::uint32_t objectId, NetReader& params)>;

  explicit NetworkManager(NetSettings settings = {});
  ~NetworkManager();
  NetworkManager(const NetworkManager&) = delete;
  NetworkManager& operator=(const NetworkManager&) = delete;

  const NetSettings& settings() const { return m_settings; }
  /// Takes effect at the next start.
  void SetSettings(const NetSettings& settings) { m_settings = settings; }

  /// Serves on `settings().port` on every address, with a local client as connection 0.
  Result<void> StartHost();
  /// Serves with no local client (a dedicated server; tests).
  Result<void> StartServer();
  /// Connects to a host at `address` (dotted IPv4 or a name) on `settings().port`.
  Result<void> StartClient(std::string_view address);
  /// Ends everything: remote peers are told the reason Shutdown; objects are forgotten.
  void Stop();

  /// Delivers what has arrived and keeps the links alive; `now` is in seconds of one steady clock.
  void Poll(double now);
  /// Sends what this frame queued at once instead of at the next poll.
  void Flush();

  /// Whether a datagram this side receives is kept; false drops it, as a lossy network would.
  using ReceiveFilter = std::function<bool(std::span<const std::uint8_t> datagram)>;
  /// Tests: every datagram this side receives from now on, on this start and later ones, passes
  /// `filter` first, so a lossy link runs in one process; an empty filter keeps everything.
  void SetReceiveFilter(ReceiveFilter filter);

  bool serverActive() const { return m_server != nullptr; }
  bool clientActive() const { return m_client != nullptr || m_localClient; }
  /// The client has the host's welcome (always, for a host's local client).
  bool clientConnected() const { return m_localClient || m_welcomed; }
  /// This side's connection id as the host numbers it; only when clientConnected().
  ConnectionId localConnection() const { return m_localConnection; }
  /// Connections the server counts: its local client and the welcomed joiners.
  std::size_t connectionCount() const;
  /// The port the server listens on (the real one when settings asked for 0).
  std::uint16_t serverPort() const;
  /// Why the client's last link ended, or None.
  DisconnectReason lastDisconnectReason() const { return m_lastReason; }

  /// Host side: the joiner has announced that it is ready for game traffic.
  bool IsReady(ConnectionId connection) const;
  /// Client side: tells the host this side is ready. Refused before the welcome.
  Result<void> SendReady();

  /// Host side: a networked object owned by `owner`, announced to every joiner; its id.
  Result<std::uint32_t> SpawnObject(ConnectionId owner);
  void DespawnObject(std::uint32_t objectId);
  /// Host side: every object `owner` owns; done for a joiner whose link ends.
  void DespawnObjectsOf(ConnectionId owner);
  /// The owner of a known object.
  std::optional<ConnectionId> OwnerOf(std::uint32_t objectId) const;
  /// This side owns the object: it may send its commands.
  bool HasAuthority(std::uint32_t objectId) const;

  /// Registers a call's body under its id; `name` is for the log lines.
  void RegisterCommand(std::uint32_t callId, std::string name, CommandHandler handler);
  void RegisterRpc(std::uint32_t callId, std::string name, RpcHandler handler);
  void RegisterTargetRpc(std::uint32_t callId, std::string name, RpcHandler handler);

  /// Client side: a server command on an object this side owns. Refused before the welcome and
  /// for an object it does not own; a host's local client runs it at once.
  Result<void> SendCommand(std::uint32_t objectId, std::uint32_t callId, std::span<const std::uint8_t> params,
                           Channel channel = Channel::Reliable);
  /// Host side: a client call to every joined client, the object's owner too when `includeOwner`.
  Result<void> SendRpc(std::uint32_t objectId, std::uint32_t callId, std::span<const std::uint8_t> params,
                       Channel channel, bool includeOwner);
  /// Host side: a call to one joined connection.
  Result<void> SendTargetRpc(ConnectionId target, std::uint32_t objectId, std::uint32_t callId,
                             std::span<const std::uint8_t> params);

  /// Host: a joiner was welcomed. Host: a joiner's link ended. Client: the welcome came.
  /// Client: the link to the host ended (with the reason). Host: a joiner became ready.
  /// Both: an object was announced. Both: an object is gone (its owner left, or the host said so).
  Event<ConnectionEventArgs> onServerConnect;
  Event<ConnectionEventArgs> onServerDisconnect;
  Event<ConnectionEventArgs> onClientConnect;
  Event<ConnectionEventArgs> onClientDisconnect;
  Event<ConnectionEventArgs> onServerReady;
  Event<ObjectEventArgs> onObjectSpawned;
  Event<ObjectEventArgs> onObjectDespawned;

 private:
  struct Peer;
  struct Host;
  struct Call {
    std::string name;
    CommandHandler command;
    RpcHandler rpc;
  };

  Result<void> StartServing(bool withLocalClient);
  void PollServer(double now);
  void PollClient(double now);
  void ServerReceive(Peer& peer, const NetMessage& message, double now);
  void ClientReceive(const NetMessage& message);
  void RunCommand(ConnectionId sender, const NetMessage& message);
  void RunRpc(const NetMessage& message);
  void DropPeer(Peer& peer, DisconnectReason reason, bool tellPeer);
  void EndClient(DisconnectReason reason);
  Peer* FindConnection(ConnectionId connection);
  const Peer* FindConnection(ConnectionId connection) const;
  void SendTo(Peer& peer, const NetMessage& message, Channel channel);
  void SendToHost(const NetMessage& message, Channel channel);
  std::string CallName(std::uint32_t callId) const;
  void InstallReceiveFilter(Host& host);

  NetSettings m_settings;
  ReceiveFilter m_receiveFilter;
  std::unique_ptr<Host> m_server;
  std::unique_ptr<Host> m_client;
  std::vector<std::unique_ptr<Peer>> m_peers;  // the server's links, welcomed or not
  std::unique_ptr<Peer> m_hostPeer;            // the client's link to its host
  bool m_localClient = false;
  bool m_welcomed = false;
  ConnectionId m_localConnection = kLocalConnection;
  ConnectionId m_nextConnection = 1;
  std::uint32_t m_nextObject = 1;
  std::unordered_map<std::uint32_t, ConnectionId> m_objects;
  std::unordered_map<std::uint32_t, Call> m_commands;
  std::unordered_map<std::uint32_t, Call> m_rpcs;
  std::unordered_map<std::uint32_t, Call> m_targetRpcs;
  DisconnectReason m_lastReason = DisconnectReason::None;
  double m_now = 0.0;
  double m_lastClientHeartbeat = 0.0;
};

}  // namespace engine::net
