/*
 * Drives a networked game from the search for a host to the screen shown when it breaks off. Start
 * begins the discovery and schedules CreateHost; an answer reaches ReceivedBroadcastHandler, which
 * starts a client, and Update polls until two synchronised players exist and loads the race. Lost
 * links and app pauses end in Disconnected, which records the outcome in statics before Shutdown
 * destroys this controller. What happens to the bet depends on GameplayManager's static flags and
 * on `cheated`.
 */
#include "network/NetworkController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkManager.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/ui/Text.h"
#include "network/CustomNetworkManager.h"
#include "network/NetworkPlayer.h"
#include "race/GameplayManager.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "ui/SceneLoader.h"

namespace Game::Network {

namespace {
constexpr float kHostDelay = 3.0f;               // s of looking before hosting
// With no discovery object no answer can arrive, so hosting starts after 1 s instead of 3.
constexpr float kHostDelayWithoutDiscovery = 1.0f;

std::string Localised(std::string_view key) { return GameSettings::Language::GetString(key).value_or(std::string(key)); }

// The statics are written before the shutdown and the scene change, because the disconnected
// screen reads them when the controller has gone. A reason that is no refusal is stored as None,
// which also clears the refusal of an earlier game.
void Disconnected(NetworkController::BetOutcome outcome, engine::net::DisconnectReason reason = engine::net::DisconnectReason::None) {
  NetworkController::lastBetOutcome = outcome;
  NetworkController::lastRefusal = NetworkController::IsRefusal(reason) ? reason : engine::net::DisconnectReason::None;
  NetworkController::Shutdown();
  GameUI::SceneLoader::LoadScene("multiplayer_disconnected");
}
}  // namespace

CustomNetworkDiscovery* NetworkController::networkDiscovery() {
  // The subscription is made together with the lookup that succeeds, so later calls do not
  // subscribe the handler again. A failed lookup caches nothing and is tried again on the next
  // call.
  if (m_networkDiscovery) return m_networkDiscovery.get();
  auto* found = engine::Engine::Current().FindObjectOfType<CustomNetworkDiscovery>();
  if (!found) return nullptr;
  // It lives as long as the session: a host goes on answering during the race, so a third phone
  // learns at once that the race is full instead of looking in vain.
  engine::Engine::Current().scenes().DontDestroyOnLoad(found->transform().root().gameObject());
  m_networkDiscovery = found;
  m_broadcastSubscription = found->receivedBroadcastEvent.Subscribe(this, &NetworkController::ReceivedBroadcastHandler);
  return found;
}

engine::Text* NetworkController::FindText(const char* name) {
  auto* go = engine::GameObject::Find(name);
  auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
  if (!text) engine::Log::Info(std::string("There is no object named \"") + name + "\" in the scene.");
  return text;
}

engine::Text* NetworkController::statusText() {
  // An empty reference is looked up again on the next call, so a scene without the label logs a
  // line at each attempt.
  if (!m_statusText) m_statusText = FindText("Network Status Text");
  return m_statusText.get();
}

engine::Text* NetworkController::versionText() {
  if (!m_versionText) m_versionText = FindText("Game Version Text");
  return m_versionText.get();
}

void NetworkController::SetStatus(std::string_view key) {
  if (auto* text = statusText()) text->SetText(Localised(key));
}

void NetworkController::Awake() {
  singleton = this;
  engine::Engine::Current().scenes().DontDestroyOnLoad(transform().root().gameObject());
  GameplayManager::multiplayerMode = true;
  // The race object is a member of this controller, so OnDestroy must withdraw it; it does so only
  // if no other race has become current.
  MultiplayerRace::SetCurrent(&m_race);
  // One handler serves both roles: a host hears that its joiner left, a joiner that its link
  // ended.
  m_serverDisconnect = CustomNetworkManager::OnServerDisconnectedEvent.Subscribe(this, &NetworkController::OnDisconnectedHandler);
  m_clientDisconnect = CustomNetworkManager::OnClientDisconnectedEvent.Subscribe(this, &NetworkController::OnDisconnectedHandler);
}

void NetworkController::Start() {
  SetStatus("looking_host");
  const std::string version(engine::ApplicationInfo::version());
  if (auto* text = versionText()) text->SetText(Localised("game_version") + ": " + version);
  float delay = kHostDelayWithoutDiscovery;
  if (auto* discovery = networkDiscovery()) {
    // Set before the discovery starts, and still in place if this phone ends up hosting, when it
    // goes out with the answers.
    discovery->broadcastData = "KVX v" + version;
    discovery->StartDiscovery();
    delay = kHostDelay;
  }
  // Scheduled in either case; CreateHost decides when the delay is over whether hosting is still
  // wanted.
  Invoke([this] { CreateHost(); }, delay);
}

void NetworkController::ReceivedBroadcastHandler(engine::Object*, const CustomNetworkDiscovery::ReceivedBroadcastEventArgs& args) {
  SetStatus("host_found_connecting");
  auto* manager = CustomNetworkManager::singleton;
  if (!manager) return;
  manager->networkAddress = args.address;
  // An answer that names no port leaves the manager's configured port in use.
  if (args.port != 0) manager->networkPort = args.port;
  manager->StartClient();
}

void NetworkController::CreateHost() {
  auto* manager = CustomNetworkManager::singleton;
  // A joiner that is already connected, or a phone told not to host, stops here. An attempt that
  // is merely pending does not count as connected and is ended below.
  if (!manager || manager->clientConnected() || !hostWhenAlone) return;
  SetStatus("host_not_found_creating");
  auto* discovery = networkDiscovery();
  // The search ends before hosting begins, so a late answer from another host no longer starts a
  // client here.
  if (discovery && discovery->IsRunning()) discovery->StopDiscovery();
  // An attempt to join that is still under way gives way to hosting.
  if (manager->manager() && manager->manager()->clientActive()) manager->StopClient();
  // Must be set before StartHost, which reads it through ApplySettings: 2 players become one
  // remote connection.
  manager->maxConnections = 2;
  // A host that did not start is not advertised, as its answers would draw joiners to a port
  // nobody serves.
  if (!manager->StartHost()) return;
  if (discovery) discovery->AdvertiseServer();
}

void NetworkController::Update() {
  auto* manager = CustomNetworkManager::singleton;
  const bool server = manager && manager->serverActive();
  const bool connected = manager && manager->clientConnected();
  auto* discovery = networkDiscovery();
  // Only a joiner stops the discovery once connected; a host needs it running to answer requests.
  if (discovery && !server && connected && discovery->IsRunning()) {
    engine::Log::Info("Network discovery stopped.");
    discovery->StopDiscovery();
  }
  const auto players = engine::Engine::Current().FindObjectsOfType<NetworkPlayer>();
  // The host also requires two connections, its local client and the joiner; a joiner skips that
  // test and goes by the two player objects. This is polled every frame, so gameSceneLoaded keeps
  // the race from being loaded again.
  if ((server || connected) && (!server || manager->connectionCount() == 2) && !gameSceneLoaded && players.size() == 2) {
    SetStatus("player_connected_sync_data");
    bool all = true;
    for (auto* p : players) all = all && p->dataSyncronized();
    if (all) {
      LoadGameScene();
      gameSceneLoaded = true;
    }
  }
  // Repeated every frame while the second connection is missing, so it soon replaces the text set
  // by CreateHost.
  if (server && manager->connectionCount() != 2) SetStatus("host_created_waiting_player");
}

void NetworkController::LoadGameScene() { GameUI::SceneLoader::LoadScene("scene_01"); }

void NetworkController::OnDisconnectedHandler(engine::Object*, const engine::EventArgs&) {
  // Once the race is over for good, a broken link neither moves money nor changes the scene.
  if (GameplayManager::raceOverReally) return;
  // A joiner's link carries the reason it ended: a host that turned it away says why.
  auto* manager = CustomNetworkManager::singleton;
  auto* net = manager ? manager->manager() : nullptr;
  const auto reason = net && !net->serverActive() ? net->lastDisconnectReason() : engine::net::DisconnectReason::None;
  // No bet has been taken before the countdown, so no money moves. Only this path passes the
  // reason on, as a refused joiner has not reached a countdown.
  if (!GameplayManager::countdownStarted) return Disconnected(BetOutcome::NoBet, reason);
  // A bet already charged for a pause stays charged.
  if (cheated) return Disconnected(BetOutcome::Charged);
  // Gives back what the countdown took: with 600 in hand and a bet of 100 the countdown left 500,
  // and this restores 600.
  GameSettings::MainSettings::SetMoney(GameSettings::MainSettings::money() + GameplayManager::moneyBet);
  Disconnected(BetOutcome::Refunded);
}

void NetworkController::OnApplicationPause(bool paused) {
  // After the player's finish, pausing and resuming have no effect. Before it either one ends the
  // game, but only a pause after the countdown costs money.
  if (GameplayManager::playerFinished) return;
  if (GameplayManager::countdownStarted && !cheated && paused) {
    // Keeps the charge from being taken twice and makes OnDisconnectedHandler skip the refund,
    // should stopping the link raise a disconnect event. With 600 and a bet of 100, the countdown
    // leaves 500 and the pause 400.
    cheated = true;
    GameSettings::MainSettings::SetMoney(GameSettings::MainSettings::money() - GameplayManager::moneyBet);
  }
  // After the countdown the bet taken then is never given back for a pause or a resume.
  Disconnected(GameplayManager::countdownStarted ? BetOutcome::Charged : BetOutcome::NoBet);
}

bool NetworkController::IsRefusal(engine::net::DisconnectReason reason) {
  using engine::net::DisconnectReason;
  return reason == DisconnectReason::ServerFull || reason == DisconnectReason::ProtocolMismatch ||
         reason == DisconnectReason::HandshakeMismatch;
}

void NetworkController::Shutdown() {
  NetworkController* controller = singleton;
  // A second call finds no controller and does nothing, so several paths may end the same game.
  if (!controller) return;
  if (auto* manager = CustomNetworkManager::singleton) {
    // Stopped here instead of waiting for the manager's OnDestroy, so the link ends at once.
    manager->StopHost();
    engine::Object::Destroy(&manager->gameObject());
  }
  // Uses the cached reference, because networkDiscovery() would look one up and subscribe to it
  // only for it to be destroyed.
  if (auto* discovery = controller->m_networkDiscovery.get()) engine::Object::Destroy(&discovery->gameObject());
  engine::Object::Destroy(&controller->gameObject());
  // Absent from now on, although its object goes at the end of the frame.
  singleton = nullptr;
  engine::Log::Info("Multiplayer shutdown.");
}

void NetworkController::OnDestroy() {
  if (auto* discovery = m_networkDiscovery.get()) discovery->receivedBroadcastEvent.Unsubscribe(m_broadcastSubscription);
  GameplayManager::multiplayerMode = false;
  if (MultiplayerRace::current() == &m_race) MultiplayerRace::SetCurrent(nullptr);
  CustomNetworkManager::OnServerDisconnectedEvent.Unsubscribe(m_serverDisconnect);
  CustomNetworkManager::OnClientDisconnectedEvent.Unsubscribe(m_clientDisconnect);
  if (singleton == this) singleton = nullptr;
}

}  // namespace Game::Network
