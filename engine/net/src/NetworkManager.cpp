/*
 * Runs a game session over ENet as a server, a client, or a server with a local player who needs
 * no link. A joiner connects, says Hello, gets Welcome and the existing objects, and may then say
 * Ready and send commands. The server spawns objects, each owned by one connection, and runs a
 * command only when its sender owns the object; RPCs travel from the server to the players.
 * Incoming events, time-outs and heartbeats are handled in Poll, so it must be called regularly.
 */
#include "engine/net/NetworkManager.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/NetMessage.h"
#include "engine/net/NetWriter.h"
#include "EnetLibrary.h"
#include "EnetRetries.h"

namespace engine::net {

// Serves both sides, as m_server and as m_client. The pointer stays null when ENet could not
// create the host, and the destructor then has nothing to undo.
struct NetworkManager::Host {
  EnetLibrary library;  // first, so ENet stays initialised until the host is gone
  ENetHost* host = nullptr;
  ~Host();
};

namespace {

// ENet's receive hook is a plain function with no user data: each filtered host's filter, found
// by its host (main thread only, like everything of the network).
std::unordered_map<const ENetHost*, const NetworkManager::ReceiveFilter*>& ReceiveFilters() {
  static std::unordered_map<const ENetHost*, const NetworkManager::ReceiveFilter*> filters;
  return filters;
}

int ENET_CALLBACK FilterReceived(ENetHost* host, ENetEvent*) {
  auto it = ReceiveFilters().find(host);
  // A host with no entry or an empty filter drops nothing: 0 tells ENet to carry on with the
  // datagram.
  if (it == ReceiveFilters().end() || !*it->second) return 0;
  // The filter sees the raw datagram before ENet reads it, so ENet's own connects,
  // acknowledgements and pings pass through it too.
  return (*it->second)({host->receivedData, host->receivedDataLength}) ? 0 : 1;  // 1: ENet skips it
}

}  // namespace

NetworkManager::Host::~Host() {
  if (!host) return;
  // The entry goes before the host does; left behind, it could be found by a later host that gets
  // the same address.
  ReceiveFilters().erase(host);
  enet_host_destroy(host);
}

// The state of one link: a joiner's on the server, the host's on a client. On the server ENet's
// peer->data points back at it, so each Peer sits behind its own unique_ptr and keeps its address
// when m_peers grows or shrinks.
struct NetworkManager::Peer {
  ENetPeer* peer = nullptr;
  // Stays 0 on a client's link to its host; the client's own number is kept in m_localConnection.
  ConnectionId id = 0;
  // Set on the server once the hello was accepted. Until then the joiner gets no objects, RPCs or
  // heartbeats, and its commands are refused. A client keeps the same fact in m_welcomed.
  bool welcomed = false;
  bool ready = false;
  double lastHeard = -1.0;  // below 0: not yet polled, the clock starts at the next poll
  // The heartbeat stands in for unreliable traffic only: reliable messages held back behind a
  // lost one reach the other side's game no sooner than the one they wait for.
  double lastUnreliableSent = 0.0;
};

namespace {

std::string ConnectionText(ConnectionId id) { return "connection " + std::to_string(id); }

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// Turns the number that came with an ENet disconnect into a reason. It is cast only within the
// range from ServerFull to Unreachable; with any other number, 0 included, what matters is whether
// the link had been joined.
DisconnectReason ReasonFromWire(std::uint32_t data, bool joined) {
  if (data >= std::uint32_t(DisconnectReason::ServerFull) && data <= std::uint32_t(DisconnectReason::Unreachable))
    return DisconnectReason(data);
  // ENet's own time-out carries no reason.
  return joined ? DisconnectReason::LinkLost : DisconnectReason::Unreachable;
}

}  // namespace

NetworkManager::NetworkManager(NetSettings settings) : m_settings(settings) {}

// Stop needs the peers and hosts alive to tell the other sides goodbye, so it runs before the
// members are destroyed.
NetworkManager::~NetworkManager() { Stop(); }

Result<void> NetworkManager::StartHost() { return StartServing(true); }
Result<void> NetworkManager::StartServer() { return StartServing(false); }

// Builds the server in a local Host and moves it into m_server only after the last step that can
// fail. An early return therefore leaves the manager as it was, and the local Host cleans up after
// itself.
Result<void> NetworkManager::StartServing(bool withLocalClient) {
  if (m_server || m_client) return Result<void>::Fail("the network manager is already running");
  auto server = std::make_unique<Host>();
  if (!server->library.ok()) return Result<void>::Fail("ENet could not be initialised");
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = m_settings.port;
  // One spare slot beyond the admitted joiners, so one more can be told "server full" at once
  // instead of hanging on a host that ignores it.
  server->host = enet_host_create(&address, m_settings.maxRemoteConnections + 1, kChannelCount, 0, 0);
  if (!server->host) return Result<void>::Fail("cannot listen on port " + std::to_string(m_settings.port));
  server->host->maximumPacketSize = m_settings.maxMessageSize;
  InstallReceiveFilter(*server);
  // Bounds what one peer may have waiting in ENet's buffers to four messages of the largest size.
  server->host->maximumWaitingData = m_settings.maxMessageSize * 4;
  m_server = std::move(server);
  m_localClient = withLocalClient;
  // Set for a server without a local player too. There m_localClient stays false, and that flag
  // decides whether a local player exists.
  m_localConnection = kLocalConnection;
  m_lastReason = DisconnectReason::None;
  Log::Info("Network server started on port " + std::to_string(serverPort()) + ".");
  return Result<void>::Ok();
}

// Begins a join and returns without waiting for the host: success here means only that the attempt
// is under way. PollClient carries it on and reports the outcome through onClientConnect or
// onClientDisconnect.
Result<void> NetworkManager::StartClient(std::string_view address) {
  if (m_server || m_client) return Result<void>::Fail("the network manager is already running");
  auto client = std::make_unique<Host>();
  if (!client->library.ok()) return Result<void>::Fail("ENet could not be initialised");
  ENetAddress target{};
  // ENet wants a null-terminated name, which a string_view does not promise. Looking up a host
  // name may block for a while.
  std::string name(address);
  if (enet_address_set_host(&target, name.c_str()) != 0) return Result<void>::Fail("unknown host address " + name);
  target.port = m_settings.port;
  // Without an address the system picks the local port, and the one peer slot is for the host.
  client->host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!client->host) return Result<void>::Fail("cannot open a client socket");
  client->host->maximumPacketSize = m_settings.maxMessageSize;
  InstallReceiveFilter(*client);
  client->host->maximumWaitingData = m_settings.maxMessageSize * 4;
  // The protocol version travels with the connect request, so the server can refuse a mismatch in
  // its CONNECT event, before any message is exchanged.
  ENetPeer* peer = enet_host_connect(client->host, &target, kChannelCount, m_settings.protocolVersion);
  if (!peer) return Result<void>::Fail("cannot start a connection to " + name);
  // Set at once, so ENet's default 30 s never applies; our heartbeat gives up on a silent host first.
  SetEnetGiveUp(*peer, m_settings.enetSilenceLimitMs);
  m_hostPeer = std::make_unique<Peer>();
  m_hostPeer->peer = peer;
  m_client = std::move(client);
  m_welcomed = false;
  m_lastReason = DisconnectReason::None;
  return Result<void>::Ok();
}

// May be called before or during a session: the running hosts get the change here, and later ones
// when they start. An empty filter takes the hook out again.
void NetworkManager::SetReceiveFilter(ReceiveFilter filter) {
  m_receiveFilter = std::move(filter);
  if (m_server) InstallReceiveFilter(*m_server);
  if (m_client) InstallReceiveFilter(*m_client);
}

void NetworkManager::InstallReceiveFilter(Host& host) {
  if (!m_receiveFilter) {
    host.host->intercept = nullptr;
    ReceiveFilters().erase(host.host);
    return;
  }
  // The map keeps the address of m_receiveFilter, not a copy, so the manager must stay at its
  // place in memory while a filtered host runs.
  ReceiveFilters()[host.host] = &m_receiveFilter;
  host.host->intercept = FilterReceived;
}

// Ends whichever side is running and brings the session back to its starting state; the registered
// calls stay. It raises no events, so the caller must do its own clean-up. With nothing running it
// merely resets the fields.
void NetworkManager::Stop() {
  // The notice goes out at once, without waiting for queued messages or an acknowledgement. This
  // must happen before the hosts are reset, because the ENet peers live inside them.
  for (auto& peer : m_peers) enet_peer_disconnect_now(peer->peer, std::uint32_t(DisconnectReason::Shutdown));
  if (m_hostPeer) enet_peer_disconnect_now(m_hostPeer->peer, std::uint32_t(DisconnectReason::Shutdown));
  m_peers.clear();
  m_hostPeer.reset();
  m_server.reset();
  m_client.reset();
  m_localClient = false;
  m_welcomed = false;
  m_objects.clear();
  m_nextConnection = 1;
  m_nextObject = 1;
}

// Counts players who have joined: the local one and the peers whose hello was accepted. A link
// still waiting for its hello is left out, and a pure client gets 0.
std::size_t NetworkManager::connectionCount() const {
  if (!m_server) return 0;
  std::size_t count = m_localClient ? 1 : 0;
  for (const auto& peer : m_peers) count += peer->welcomed ? 1 : 0;
  return count;
}

// Read from the ENet host, not the settings, so it is the port really bound even when the setting
// was 0.
std::uint16_t NetworkManager::serverPort() const { return m_server ? m_server->host->address.port : 0; }

// The local player counts as ready from the start; a remote one only after its Ready message has
// arrived.
bool NetworkManager::IsReady(ConnectionId connection) const {
  if (connection == kLocalConnection) return m_localClient;
  const Peer* peer = FindConnection(connection);
  return peer && peer->ready;
}

Result<void> NetworkManager::SendReady() {
  // The local player has nobody to tell, so this succeeds without sending anything or raising
  // onServerReady.
  if (m_localClient) return Result<void>::Ok();
  if (!m_welcomed) return Result<void>::Fail("not connected: the host's welcome has not come");
  SendToHost({.kind = MessageKind::Ready}, Channel::Reliable);
  return Result<void>::Ok();
}

// --- objects -------------------------------------------------------------------------------------

Result<std::uint32_t> NetworkManager::SpawnObject(ConnectionId owner) {
  if (!m_server) return Result<std::uint32_t>::Fail("only the host spawns networked objects");
  // The owner must have joined. A link still waiting for its hello is refused just like an unknown
  // id.
  if (!(owner == kLocalConnection ? m_localClient : FindConnection(owner) && FindConnection(owner)->welcomed))
    return Result<std::uint32_t>::Fail("no joined " + ConnectionText(owner));
  std::uint32_t id = m_nextObject++;
  // Recorded before the sends and the event, so a handler can already look up the owner. A joiner
  // welcomed later gets the object from this map.
  m_objects[id] = owner;
  NetMessage spawn{.kind = MessageKind::Spawn, .connectionId = owner, .objectId = id};
  for (auto& peer : m_peers)
    if (peer->welcomed) SendTo(*peer, spawn, Channel::Reliable);
  onObjectSpawned.Invoke(nullptr, {id, owner});
  return Result<std::uint32_t>::Ok(id);
}

void NetworkManager::DespawnObject(std::uint32_t objectId) {
  auto it = m_objects.find(objectId);
  if (!m_server || it == m_objects.end()) return;
  // Kept aside because the erase ends the iterator, and the event still needs the owner.
  const ConnectionId owner = it->second;
  m_objects.erase(it);
  NetMessage despawn{.kind = MessageKind::Despawn, .objectId = objectId};
  for (auto& peer : m_peers)
    if (peer->welcomed) SendTo(*peer, despawn, Channel::Reliable);
  onObjectDespawned.Invoke(nullptr, {objectId, owner});
}

// The ids are gathered first because DespawnObject erases from m_objects, which would upset a loop
// over it. Ids are handed out in rising order, so sorting them makes the objects go in the order
// they were spawned.
void NetworkManager::DespawnObjectsOf(ConnectionId owner) {
  std::vector<std::uint32_t> owned;
  for (const auto& [id, o] : m_objects)
    if (o == owner) owned.push_back(id);
  std::sort(owned.begin(), owned.end());
  for (std::uint32_t id : owned) DespawnObject(id);
}

std::optional<ConnectionId> NetworkManager::OwnerOf(std::uint32_t objectId) const {
  auto it = m_objects.find(objectId);
  if (it == m_objects.end()) return std::nullopt;
  return it->second;
}

bool NetworkManager::HasAuthority(std::uint32_t objectId) const {
  auto owner = OwnerOf(objectId);
  // The connection is tested as well because m_localConnection keeps its last value after a link
  // has ended.
  return owner && clientConnected() && *owner == m_localConnection;
}

// --- calls ---------------------------------------------------------------------------------------

void NetworkManager::RegisterCommand(std::uint32_t callId, std::string name, CommandHandler handler) {
  // The three tables share one Call type with a slot for each sort of handler, so the RPC slot
  // stays empty here. Registering an id again replaces its entry.
  m_commands[callId] = Call{std::move(name), std::move(handler), {}};
}
void NetworkManager::RegisterRpc(std::uint32_t callId, std::string name, RpcHandler handler) {
  m_rpcs[callId] = Call{std::move(name), {}, std::move(handler)};
}
void NetworkManager::RegisterTargetRpc(std::uint32_t callId, std::string name, RpcHandler handler) {
  m_targetRpcs[callId] = Call{std::move(name), {}, std::move(handler)};
}

// Finds a name for log and error texts. Commands are searched first, then RPCs, then target RPCs,
// so an id used in several tables shows the first match; an unregistered id 7 shows as "#7".
std::string NetworkManager::CallName(std::uint32_t callId) const {
  for (const auto* table : {&m_commands, &m_rpcs, &m_targetRpcs})
    if (auto it = table->find(callId); it != table->end()) return it->second.name;
  // Appended rather than "#" + text: GCC 12 warns falsely (-Wrestrict) on the insert at the front.
  std::string unknown(1, '#');
  unknown += std::to_string(callId);
  return unknown;
}

Result<void> NetworkManager::SendCommand(std::uint32_t objectId, std::uint32_t callId,
                                         std::span<const std::uint8_t> params, Channel channel) {
  if (!clientConnected()) return Result<void>::Fail("Command " + CallName(callId) + " refused: not connected to a host.");
  // Gives the caller an early error. The server checks the owner again in RunCommand, because a
  // client's list of objects may be behind the server's.
  if (!HasAuthority(objectId))
    return Result<void>::Fail("Command " + CallName(callId) + " refused: no authority over object " + std::to_string(objectId) + ".");
  NetMessage message{.kind = MessageKind::Command, .objectId = objectId, .callId = callId,
                     .payload = {params.begin(), params.end()}};
  // The local player's command skips the network: it runs before this returns, with the same
  // checks as a remote one but without the size limit below.
  if (m_localClient) {
    RunCommand(kLocalConnection, message);
    return Result<void>::Ok();
  }
  // The header before the payload takes at most 10 bytes: 1 for the kind, up to 5 for the object
  // id and 4 for the call id. That fits in the 16 set aside here.
  if (params.size() + 16 > m_settings.maxMessageSize) return Result<void>::Fail("Command " + CallName(callId) + " too large.");
  SendToHost(message, channel);
  return Result<void>::Ok();
}

Result<void> NetworkManager::SendRpc(std::uint32_t objectId, std::uint32_t callId, std::span<const std::uint8_t> params,
                                     Channel channel, bool includeOwner) {
  if (!m_server) return Result<void>::Fail("RPC " + CallName(callId) + " refused: no server runs here.");
  auto owner = OwnerOf(objectId);
  if (!owner) return Result<void>::Fail("RPC " + CallName(callId) + " refused: unknown object " + std::to_string(objectId) + ".");
  if (params.size() + 16 > m_settings.maxMessageSize) return Result<void>::Fail("RPC " + CallName(callId) + " too large.");
  NetMessage message{.kind = MessageKind::Rpc, .objectId = objectId, .callId = callId,
                     .payload = {params.begin(), params.end()}};
  // With includeOwner false the object's owner is passed over: for an object of connection 2,
  // joiners 1 and 3 get the call. Links not yet welcomed are left out either way.
  for (auto& peer : m_peers)
    if (peer->welcomed && (includeOwner || peer->id != *owner)) SendTo(*peer, message, channel);
  // Run last, so the joiners' copies are queued before the local handler can send anything of its
  // own.
  if (m_localClient && (includeOwner || *owner != kLocalConnection)) RunRpc(message);
  return Result<void>::Ok();
}

Result<void> NetworkManager::SendTargetRpc(ConnectionId target, std::uint32_t objectId, std::uint32_t callId,
                                           std::span<const std::uint8_t> params) {
  if (!m_server) return Result<void>::Fail("TargetRPC " + CallName(callId) + " refused: no server runs here.");
  if (params.size() + 16 > m_settings.maxMessageSize) return Result<void>::Fail("TargetRPC " + CallName(callId) + " too large.");
  // The target need not own the object. Whether the object exists is checked where the call runs,
  // in RunRpc.
  NetMessage message{.kind = MessageKind::TargetRpc, .objectId = objectId, .callId = callId,
                     .payload = {params.begin(), params.end()}};
  if (target == kLocalConnection && m_localClient) {
    RunRpc(message);
    return Result<void>::Ok();
  }
  Peer* peer = FindConnection(target);
  if (!peer || !peer->welcomed) return Result<void>::Fail("TargetRPC " + CallName(callId) + " refused: no joined " + ConnectionText(target) + ".");
  SendTo(*peer, message, Channel::Reliable);
  return Result<void>::Ok();
}

// Runs a command from a joiner or the local player if the call is registered, the object exists
// and the sender owns it. The sender is the link the message came over, not something the message
// says, so one joiner cannot act as another.
void NetworkManager::RunCommand(ConnectionId sender, const NetMessage& message) {
  std::string name = CallName(message.callId);
  auto owner = OwnerOf(message.objectId);
  auto call = m_commands.find(message.callId);
  std::string refusal;
  if (call == m_commands.end())
    refusal = "unknown command";
  else if (!owner)
    refusal = "unknown object " + std::to_string(message.objectId);
  else if (*owner != sender)
    refusal = ConnectionText(sender) + " does not own object " + std::to_string(message.objectId);
  // An empty text means that no check objected.
  if (!refusal.empty()) {
    Log::Warning("Command " + name + " from " + ConnectionText(sender) + " refused: " + refusal + ".");
    return;
  }
  // The reader looks into message.payload, so a handler must read its parameters during the call.
  // Nothing here checks them afterwards: a handler has to notice cut-short parameters itself.
  NetReader params(message.payload);
  call->second.command(sender, message.objectId, params);
}

// Runs a call on the receiving side: on a client for a message from its host, on the server for
// its own player. The message kind picks the table, so the same id may stand for different calls
// in the two.
void NetworkManager::RunRpc(const NetMessage& message) {
  bool targeted = message.kind == MessageKind::TargetRpc;
  const auto& table = targeted ? m_targetRpcs : m_rpcs;
  auto call = table.find(message.callId);
  const char* kind = targeted ? "TargetRPC " : "RPC ";
  if (call == table.end()) {
    Log::Warning(std::string(kind) + CallName(message.callId) + " refused: unknown call.");
    return;
  }
  // This can happen on a healthy link: a call on the unreliable channel may overtake the object's
  // spawn or arrive after its despawn. It is logged and dropped.
  if (!OwnerOf(message.objectId)) {
    Log::Warning(std::string(kind) + call->second.name + " refused: unknown object " + std::to_string(message.objectId) + ".");
    return;
  }
  NetReader params(message.payload);
  call->second.rpc(message.objectId, params);
}

// --- the loop ------------------------------------------------------------------------------------

void NetworkManager::Poll(double now) {
  // Kept for SendTo, which stamps messages sent between two polls with the time of the last one.
  m_now = now;
  if (m_server) {
    CapEnetRetries(*m_server->host, m_settings.reliableRetryMaxMs);
    PollServer(now);
  }
  if (m_client) {
    CapEnetRetries(*m_client->host, m_settings.reliableRetryMaxMs);
    PollClient(now);
  }
}

// Sends what is queued now instead of at the next Poll; incoming messages are left for that poll.
void NetworkManager::Flush() {
  if (m_server) enet_host_flush(m_server->host);
  if (m_client) enet_host_flush(m_client->host);
}

// Handles the waiting events first and judges silence afterwards, so a message that arrived during
// a long frame still counts in its sender's favour. The heartbeats go out in the same pass over
// the peers.
void NetworkManager::PollServer(double now) {
  ENetEvent event;
  // The server is tested each round because an event handler may call Stop, which destroys the
  // host. A wait of 0 makes ENet return at once when nothing is there.
  while (m_server && enet_host_service(m_server->host, &event, 0) > 0) {
    // Null for links that were refused or already dropped; their remaining events are then
    // ignored.
    auto* peer = static_cast<Peer*>(event.peer->data);
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        // Accept, then disconnect with the reason: the refused joiner learns it at once.
        std::size_t open = m_peers.size();
        // The connect data is the version the client passed to enet_host_connect. Each accepted
        // link takes a place, even one that has not said hello yet.
        DisconnectReason refusal = DisconnectReason::None;
        if (event.data != m_settings.protocolVersion)
          refusal = DisconnectReason::ProtocolMismatch;
        else if (open >= m_settings.maxRemoteConnections)
          refusal = DisconnectReason::ServerFull;
        if (refusal != DisconnectReason::None) {
          // With no Peer behind it, the later DISCONNECT event of this link passes without effect.
          event.peer->data = nullptr;
          enet_peer_disconnect(event.peer, std::uint32_t(refusal));
          Log::Warning("Network joiner refused: " + std::string(DisconnectReasonText(refusal)) + ".");
          break;
        }
        auto link = std::make_unique<Peer>();
        link->peer = event.peer;
        // The number only grows until Stop, so an id that belonged to a joiner who left is not
        // handed to the next one.
        link->id = m_nextConnection++;
        link->lastHeard = now;
        link->lastUnreliableSent = now;
        event.peer->data = link.get();
        SetEnetGiveUp(*event.peer, m_settings.enetSilenceLimitMs);
        // ENet drops unreliable packets on purpose when round trips grow. A deceleration of 0
        // keeps its send rate from falling, so it does not start doing that here.
        enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
        Log::Info("Network " + ConnectionText(link->id) + " opened; waiting for its hello.");
        m_peers.push_back(std::move(link));
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        if (peer) {
          // Even a message that fails to decode shows that the other side is alive.
          peer->lastHeard = now;
          auto message = DecodeMessage({event.packet->data, event.packet->dataLength});
          if (message)
            ServerReceive(*peer, *message, now);
          else
            Log::Warning("Malformed message from " + ConnectionText(peer->id) + " dropped: " + message.Error() + ".");
        }
        // ServerReceive may have destroyed the Peer, so nothing from here on touches it. A
        // received packet is ours to free, whether or not its link is still known.
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        if (peer) {
          event.peer->data = nullptr;
          const DisconnectReason reason = ReasonFromWire(event.data, true);
          // ENet reports 0 for its own time-out, while a client that leaves sends the number of a
          // reason.
          if (event.data == 0)
            Log::Warning("Network " + ConnectionText(peer->id) + ": ENet gave up on the link (nothing acknowledged for " +
                         SecondsText(m_settings.enetSilenceLimitMs / 1000.0) + ").");
          else
            Log::Info("Network " + ConnectionText(peer->id) + " closed by the joiner: " + std::string(DisconnectReasonText(reason)) + ".");
          // ENet has closed this link already, so there is nobody left to tell.
          DropPeer(*peer, reason, false);
        }
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  // Collected first because DropPeer removes entries from m_peers, which the loop below is still
  // walking.
  std::vector<Peer*> silent;
  for (auto& peer : m_peers) {
    if (peer->lastHeard < 0) peer->lastHeard = now;
    if (now - peer->lastHeard > m_settings.linkTimeout) silent.push_back(peer.get());
    else if (peer->welcomed && now - peer->lastUnreliableSent >= m_settings.heartbeatInterval) SendTo(*peer, {.kind = MessageKind::Heartbeat}, Channel::Unreliable);
  }
  for (Peer* peer : silent) {
    // Logged before DropPeer, which frees the Peer this text is made from.
    Log::Warning("Network " + ConnectionText(peer->id) + " went quiet (nothing heard for " + SecondsText(now - peer->lastHeard) +
                 "; " + DescribeResends(*peer->peer) + "): connection lost.");
    DropPeer(*peer, DisconnectReason::LinkLost, true);
  }
  // Welcomes, heartbeats and refusals queued during this poll leave now instead of waiting for the
  // next one.
  if (m_server) enet_host_flush(m_server->host);
}

// Acts on one decoded message according to how far its joiner has come. A refused hello destroys
// the Peer, so the caller must not use it after this returns.
void NetworkManager::ServerReceive(Peer& peer, const NetMessage& message, double /*now*/) {
  switch (message.kind) {
    case MessageKind::Hello: {
      // A second hello is ignored; otherwise the objects would be sent and onServerConnect raised
      // again.
      if (peer.welcomed) return;
      DisconnectReason refusal = DisconnectReason::None;
      if (message.handshake != m_settings.handshake) refusal = DisconnectReason::HandshakeMismatch;
      else if (message.protocolVersion != m_settings.protocolVersion) refusal = DisconnectReason::ProtocolMismatch;
      if (refusal != DisconnectReason::None) {
        Log::Warning("Network joiner refused: " + std::string(DisconnectReasonText(refusal)) + ".");
        DropPeer(peer, refusal, true);
        return;
      }
      peer.welcomed = true;
      // The welcome has to be queued before the spawns: they share the ordered reliable channel,
      // and a client drops spawns that reach it before its welcome.
      SendTo(peer, {.kind = MessageKind::Welcome, .connectionId = peer.id}, Channel::Reliable);
      for (const auto& [id, owner] : m_objects)
        SendTo(peer, {.kind = MessageKind::Spawn, .connectionId = owner, .objectId = id}, Channel::Reliable);
      // Raised last, with the joiner already marked as welcomed, so a handler can spawn an object
      // for it at once and the existing objects still arrive first.
      onServerConnect.Invoke(nullptr, {peer.id, DisconnectReason::None});
      return;
    }
    case MessageKind::Heartbeat:
      return;
    case MessageKind::Ready:
      // Ready counts once, and not before the welcome, so onServerReady is raised at most once for
      // a joiner.
      if (!peer.welcomed || peer.ready) return;
      peer.ready = true;
      onServerReady.Invoke(nullptr, {peer.id, DisconnectReason::None});
      return;
    case MessageKind::Command:
      if (!peer.welcomed) {
        Log::Warning("Command " + CallName(message.callId) + " from " + ConnectionText(peer.id) +
                     " refused: it came before the host's welcome.");
        return;
      }
      RunCommand(peer.id, message);
      return;
    case MessageKind::Rpc:
      Log::Error("RPC " + CallName(message.callId) + " called on server.");
      return;
    case MessageKind::TargetRpc:
      Log::Error("TargetRPC " + CallName(message.callId) + " called on server.");
      return;
    case MessageKind::Welcome:
    case MessageKind::Spawn:
    case MessageKind::Despawn:
      Log::Warning("Message only a host sends came from " + ConnectionText(peer.id) + "; dropped.");
      return;
  }
}

// The client's half of Poll. The loop merely notes that the link has ended; EndClient runs after
// it, because it destroys the host the loop is still using.
void NetworkManager::PollClient(double now) {
  ENetEvent event;
  DisconnectReason ended = DisconnectReason::None;
  bool end = false;
  while (!end && enet_host_service(m_client->host, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        m_hostPeer->lastHeard = now;
        Log::Info("Network link to the host opened; saying hello.");
        enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
        // The server sends no message of its own before this hello. Without it no welcome would
        // come, and the link would end as silent.
        SendToHost({.kind = MessageKind::Hello, .handshake = m_settings.handshake,
                    .protocolVersion = m_settings.protocolVersion}, Channel::Reliable);
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        m_hostPeer->lastHeard = now;
        auto message = DecodeMessage({event.packet->data, event.packet->dataLength});
        if (message)
          ClientReceive(*message);
        else
          Log::Warning("Malformed message from the host dropped: " + message.Error() + ".");
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        end = true;
        // Without a reason from the host, a joined client reads this as a lost link, one still
        // joining as an unreachable host.
        ended = ReasonFromWire(event.data, m_welcomed);
        if (event.data == 0)
          Log::Warning("Network: ENet gave up on the link to the host (nothing acknowledged for " +
                       SecondsText(m_settings.enetSilenceLimitMs / 1000.0) + ").");
        m_hostPeer->peer = nullptr;  // ENet has reset it already
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  if (!end && m_hostPeer) {
    if (m_hostPeer->lastHeard < 0) m_hostPeer->lastHeard = now;
    // The same limit covers a join that gets no answer, counted from the first poll; it then ends
    // as Unreachable, not LinkLost.
    if (now - m_hostPeer->lastHeard > m_settings.linkTimeout) {
      end = true;
      ended = m_welcomed ? DisconnectReason::LinkLost : DisconnectReason::Unreachable;
      Log::Warning("Network: the host went quiet (nothing heard for " + SecondsText(now - m_hostPeer->lastHeard) + "; " +
                   DescribeResends(*m_hostPeer->peer) + ").");
    } else if (m_welcomed && now - m_hostPeer->lastUnreliableSent >= m_settings.heartbeatInterval) {
      SendToHost({.kind = MessageKind::Heartbeat}, Channel::Unreliable);
    }
  }
  if (end) {
    EndClient(ended);
    // The host is gone after EndClient, so the flush below must be skipped.
    return;
  }
  enet_host_flush(m_client->host);
}

void NetworkManager::ClientReceive(const NetMessage& message) {
  // Our own id comes with the welcome, and before that no object's owner can be compared with it.
  // A heartbeat is let through because it changes nothing.
  if (message.kind != MessageKind::Welcome && message.kind != MessageKind::Heartbeat && !m_welcomed) {
    Log::Warning("Message from the host before its welcome dropped.");
    return;
  }
  switch (message.kind) {
    case MessageKind::Welcome:
      if (m_welcomed) return;
      m_welcomed = true;
      // The number the server gave this client. HasAuthority compares it with the owner that each
      // spawn message names.
      m_localConnection = message.connectionId;
      Log::Info("Joined the host as " + ConnectionText(m_localConnection) + ".");
      onClientConnect.Invoke(nullptr, {m_localConnection, DisconnectReason::None});
      return;
    case MessageKind::Heartbeat:
      return;
    case MessageKind::Spawn:
      m_objects[message.objectId] = message.connectionId;
      onObjectSpawned.Invoke(nullptr, {message.objectId, message.connectionId});
      return;
    case MessageKind::Despawn: {
      auto it = m_objects.find(message.objectId);
      // A despawn for an unknown object is ignored and raises no event.
      if (it == m_objects.end()) return;
      const ConnectionId owner = it->second;
      m_objects.erase(it);
      onObjectDespawned.Invoke(nullptr, {message.objectId, owner});
      return;
    }
    case MessageKind::Rpc:
    case MessageKind::TargetRpc:
      RunRpc(message);
      return;
    case MessageKind::Command:
      Log::Error("Command " + CallName(message.callId) + " called on client.");
      return;
    case MessageKind::Hello:
    case MessageKind::Ready:
      Log::Warning("Message only a joiner sends came from the host; dropped.");
      return;
  }
}

// Removes a joiner from the server: cuts it off from ENet, forgets it, then despawns its objects
// and raises the event. Pass tellPeer as false when ENet has closed the link itself.
void NetworkManager::DropPeer(Peer& peer, DisconnectReason reason, bool tellPeer) {
  if (peer.peer) {
    // ENet may still report a DISCONNECT for this link. With the pointer cleared, that event is
    // ignored instead of reaching a freed Peer.
    peer.peer->data = nullptr;
    if (tellPeer) enet_peer_disconnect(peer.peer, std::uint32_t(reason));
  }
  // Copied now because the erase below destroys the peer that the reference names.
  bool wasJoined = peer.welcomed;
  ConnectionId id = peer.id;
  // Done before the despawns, so those go to the remaining joiners and not to the one leaving.
  std::erase_if(m_peers, [&](const std::unique_ptr<Peer>& p) { return p.get() == &peer; });
  // A leaving joiner's objects go with it, on the host and on every other joiner.
  if (wasJoined) DespawnObjectsOf(id);
  // A link that was never welcomed raised no onServerConnect, so it raises no disconnect event
  // either.
  if (wasJoined) onServerDisconnect.Invoke(nullptr, {id, reason});
}

// Ends the client side after a lost, refused or silent link and, unlike Stop, raises an event. The
// ENet peer is already null when ENet closed the link, and then no notice is sent.
void NetworkManager::EndClient(DisconnectReason reason) {
  if (m_hostPeer && m_hostPeer->peer) enet_peer_disconnect_now(m_hostPeer->peer, std::uint32_t(DisconnectReason::LinkLost));
  bool wasJoined = m_welcomed;
  m_hostPeer.reset();
  m_client.reset();
  m_welcomed = false;
  // The objects go without onObjectDespawned, so a listener must clear its own copies in
  // onClientDisconnect.
  m_objects.clear();
  m_lastReason = reason;
  Log::Warning(std::string(wasJoined ? "Link to the host ended: " : "Could not join the host: ") +
               std::string(DisconnectReasonText(reason)) + ".");
  // Raised after everything is cleared, so a handler finds no client running and can call
  // StartClient again straight away.
  onClientDisconnect.Invoke(nullptr, {m_localConnection, reason});
}

// Finds links that are not welcomed yet as well, so a caller that needs a joined player must check
// that itself.
NetworkManager::Peer* NetworkManager::FindConnection(ConnectionId connection) {
  for (auto& peer : m_peers)
    if (peer->id == connection) return peer.get();
  return nullptr;
}

const NetworkManager::Peer* NetworkManager::FindConnection(ConnectionId connection) const {
  return const_cast<NetworkManager*>(this)->FindConnection(connection);
}

void NetworkManager::SendTo(Peer& peer, const NetMessage& message, Channel channel) {
  auto bytes = EncodeMessage(message);
  // ENet copies the bytes into the packet, so the local vector may go when this returns.
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  // A packet that was accepted belongs to ENet, which frees it after use. After a failure it is
  // ours to free, unless its reference count shows that a queued command still holds it.
  if (enet_peer_send(peer.peer, std::uint8_t(channel), packet) < 0 && packet->referenceCount == 0) enet_packet_destroy(packet);
  // Any unreliable message thus puts off the next heartbeat, which goes out only when this channel
  // has been quiet for the whole interval.
  if (channel == Channel::Unreliable) peer.lastUnreliableSent = m_now;
}

void NetworkManager::SendToHost(const NetMessage& message, Channel channel) {
  // Without a live link the message is dropped silently; SendCommand and SendReady check the
  // connection first and report the error.
  if (m_hostPeer && m_hostPeer->peer) SendTo(*m_hostPeer, message, channel);
}

}  // namespace engine::net
