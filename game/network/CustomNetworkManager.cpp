/*
 * Ties the engine's network callbacks to player objects and to the game's class-wide events. Awake
 * subscribes to the engine manager and keeps the subscription numbers that OnDestroy hands back,
 * so the two lists must stay in step. Starting a host or a client first writes the game's port and
 * player limit into the engine's settings. The host then requests one network object per
 * connection, and the spawn callbacks build or remove the NetworkPlayer bound to that object id.
 * The engine manager may be absent: starts then return false and the queries answer false or 0.
 */
#include "network/CustomNetworkManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkSystem.h"
#include "network/NetworkPlayer.h"

namespace Game::Network {

using engine::net::ConnectionEventArgs;
using engine::net::ObjectEventArgs;

// Looked up afresh on each call instead of being cached, so the result follows whether a network
// system exists at that moment. Callers must expect null.
engine::net::NetworkManager* CustomNetworkManager::manager() const {
  auto* system = engine::net::NetworkSystem::Find();
  return system ? &system->manager() : nullptr;
}

bool CustomNetworkManager::serverActive() const { return manager() && manager()->serverActive(); }
bool CustomNetworkManager::clientConnected() const { return manager() && manager()->clientConnected(); }
std::size_t CustomNetworkManager::connectionCount() const { return manager() ? manager()->connectionCount() : 0; }

// Needs an engine manager, since it dereferences manager() without a test; StartHost and
// StartClient return before this call when there is none. It edits a copy of the current settings,
// so fields not named here keep their values.
void CustomNetworkManager::ApplySettings() {
  auto settings = manager()->settings();
  // A port outside 1 to 65535 leaves the engine's own port in place, and the range test keeps the
  // cast to 16 bits from changing the number.
  if (networkPort > 0 && networkPort <= 65535) settings.port = static_cast<std::uint16_t>(networkPort);
  // The local client counts in maxConnections but is not a remote connection, hence the minus one:
  // 2 players allow 1 remote. The max with 1 turns a setting of 0 or less into 0 remotes, where a
  // negative number would wrap to a huge unsigned one.
  settings.maxRemoteConnections = static_cast<std::size_t>(std::max(1, maxConnections) - 1);
  manager()->SetSettings(settings);
}

bool CustomNetworkManager::StartHost() {
  auto* net = manager();
  if (!net) return false;
  ApplySettings();
  if (auto started = net->StartHost(); !started) {
    engine::Log::Error("CustomNetworkManager: cannot host: " + started.Error() + ".");
    return false;
  }
  // The host's own player can be requested only once the host runs. A failure is logged, but the
  // host stays up and the result is still true.
  if (auto own = net->SpawnObject(engine::net::kLocalConnection); !own)
    engine::Log::Error("CustomNetworkManager: " + own.Error() + ".");
  if (onStartHostEvent.hasSubscribers()) onStartHostEvent.Invoke(this, engine::EventArgs{});
  return true;
}

bool CustomNetworkManager::StartClient() {
  auto* net = manager();
  if (!net) return false;
  if (net->clientActive()) return true;  // already on its way: every answer of the host asks again
  // Comes after the test above, so a repeated answer does not touch the settings of an attempt
  // under way.
  ApplySettings();
  if (auto started = net->StartClient(networkAddress); !started) {
    engine::Log::Error("CustomNetworkManager: cannot join: " + started.Error() + ".");
    return false;
  }
  return true;
}

void CustomNetworkManager::StopHost() {
  if (auto* net = manager()) net->Stop();
}

void CustomNetworkManager::SpawnPlayerObject(std::uint32_t objectId) {
  // A repeated spawn notice for an id that already has a player must not build a second copy.
  if (NetworkPlayer::Find(objectId)) return;
  auto tpl = engine::Engine::Current().resources().Load<engine::ObjectTemplate>(playerTemplate);
  if (!tpl) {
    engine::Log::Error("CustomNetworkManager: there is no player template \"" + playerTemplate + "\".");
    return;
  }
  engine::GameObject* go = engine::Instantiate(*tpl);
  auto* player = go->GetComponent<NetworkPlayer>();
  if (!player) {
    engine::Log::Error("CustomNetworkManager: the player template \"" + playerTemplate + "\" has no NetworkPlayer.");
    // Without a NetworkPlayer this instance could not be bound to its id, and DespawnPlayerObject
    // would not find it later, so it goes at once.
    engine::Object::Destroy(go);
    return;
  }
  go->SetName("Network Player " + std::to_string(objectId));
  // Binding enters the player in the table that NetworkPlayer::Find reads; the duplicate test
  // above and DespawnPlayerObject both depend on it.
  player->Bind(objectId);
}

void CustomNetworkManager::DespawnPlayerObject(std::uint32_t objectId) {
  if (auto* player = NetworkPlayer::Find(objectId)) engine::Object::Destroy(&player->gameObject());
}

void CustomNetworkManager::Awake() {
  singleton = this;
  engine::Engine::Current().scenes().DontDestroyOnLoad(transform().root().gameObject());
  auto* net = manager();
  if (!net) {
    engine::Log::Warning("CustomNetworkManager: the engine has no network; this phone neither hosts nor joins.");
    return;
  }
  NetworkPlayer::RegisterCalls(*net);
  m_serverConnect = net->onServerConnect.Subscribe([this, net](engine::Object*, const ConnectionEventArgs& a) {
    // The players that exist now (the host's own) start sending their cars; then the joiner's
    // own player object is spawned everywhere.
    if (OnServerConnectEvent.hasSubscribers()) OnServerConnectEvent.Invoke(this, ConnArgs{a.connection});
    if (auto spawned = net->SpawnObject(a.connection); !spawned) engine::Log::Error("CustomNetworkManager: " + spawned.Error() + ".");
  });
  m_serverDisconnect = net->onServerDisconnect.Subscribe([this](engine::Object*, const ConnectionEventArgs&) {
    if (OnServerDisconnectedEvent.hasSubscribers()) OnServerDisconnectedEvent.Invoke(this, engine::EventArgs{});
  });
  m_clientConnect = net->onClientConnect.Subscribe([net](engine::Object*, const ConnectionEventArgs&) {
    // The lobby is loaded: the host may send game traffic now.
    if (auto ready = net->SendReady(); !ready) engine::Log::Warning("CustomNetworkManager: " + ready.Error() + ".");
  });
  m_clientDisconnect = net->onClientDisconnect.Subscribe([this](engine::Object*, const ConnectionEventArgs&) {
    if (OnClientDisconnectedEvent.hasSubscribers()) OnClientDisconnectedEvent.Invoke(this, engine::EventArgs{});
  });
  m_spawned = net->onObjectSpawned.Subscribe([this](engine::Object*, const ObjectEventArgs& a) { SpawnPlayerObject(a.objectId); });
  m_despawned = net->onObjectDespawned.Subscribe([this](engine::Object*, const ObjectEventArgs& a) { DespawnPlayerObject(a.objectId); });
}

void CustomNetworkManager::OnDestroy() {
  // A newer manager may have taken the singleton over; only its current holder clears it.
  if (singleton == this) singleton = nullptr;
  auto* net = manager();
  if (!net) return;
  // Unsubscribing comes before Stop, so nothing the stop raises reaches this component while it is
  // being destroyed. The despawn handler is gone by then too, which is why the player objects are
  // destroyed explicitly below.
  net->onServerConnect.Unsubscribe(m_serverConnect);
  net->onServerDisconnect.Unsubscribe(m_serverDisconnect);
  net->onClientConnect.Unsubscribe(m_clientConnect);
  net->onClientDisconnect.Unsubscribe(m_clientDisconnect);
  net->onObjectSpawned.Unsubscribe(m_spawned);
  net->onObjectDespawned.Unsubscribe(m_despawned);
  net->Stop();
  // The session's player objects go with it.
  for (auto* player : engine::Engine::Current().FindObjectsOfType<NetworkPlayer>(true)) engine::Object::Destroy(&player->gameObject());
}

void CustomNetworkManager::Deserialize(const engine::FieldReader& r) {
  r.Read("networkAddress", networkAddress);
  r.Read("networkPort", networkPort);
  r.Read("maxConnections", maxConnections);
  r.Read("playerTemplate", playerTemplate);
}

}  // namespace Game::Network
