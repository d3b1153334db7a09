#pragma once
// The lobby's session controller. It looks for a host with the discovery and joins the first that
// answers; when none has answered after the host delay it hosts and advertises itself. Once both
// players are present and every player object knows its car, it loads the race. It survives the
// scene change and ends the whole networked game when the link breaks (the bet taken at the
// countdown comes back), when the app is paused or resumed before the player's finish (a pause
// during the race costs the bet once more) and when a race screen asks for it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/net/NetSettings.h"
#include "network/CustomNetworkDiscovery.h"
#include "network/NetworkRace.h"

namespace engine {
class Text;
}

namespace Game::Network {

class NetworkController : public engine::Component {
 public:
  /// The live controller, or none.
  static inline NetworkController* singleton = nullptr;

  bool gameSceneLoaded = false;  // the race scene has been asked for
  bool cheated = false;          // the bet was charged for a pause in the race
  /// False keeps this phone looking for a host for as long as it runs (a joiner that must not
  /// host, as the headless join).
  bool hostWhenAlone = true;

  /// What became of the bet when the networked game last broke off.
  enum class BetOutcome { NoBet, Refunded, Charged };
  /// Set by the handlers that end the game, read by the disconnected screen after the controller
  /// has gone; NoBet until a game has broken off.
  static inline BetOutcome lastBetOutcome = BetOutcome::NoBet;
  /// Why the host turned this phone away, when that is how the game last broke off; None else.
  static inline engine::net::DisconnectReason lastRefusal = engine::net::DisconnectReason::None;
  /// The host turned the phone away: it is full, or of another version or game.
  static bool IsRefusal(engine::net::DisconnectReason reason);

  /// The lobby's discovery, looked up (and subscribed to) on first access; none when missing.
  CustomNetworkDiscovery* networkDiscovery();
  /// The status and version labels; none (logged) when the scene has no such objects.
  engine::Text* statusText();
  engine::Text* versionText();

  /// Hosts unless this phone has already joined a host.
  void CreateHost();
  void ReceivedBroadcastHandler(engine::Object* sender, const CustomNetworkDiscovery::ReceivedBroadcastEventArgs& args);
  void OnDisconnectedHandler(engine::Object* sender, const engine::EventArgs& args);
  void LoadGameScene();
  /// Ends the networked game: the link, the manager, the discovery and the controller.
  static void Shutdown();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void SetStatus(std::string_view key);
  engine::Text* FindText(const char* name);

  engine::Ref<CustomNetworkDiscovery> m_networkDiscovery;
  engine::Ref<engine::Text> m_statusText;
  engine::Ref<engine::Text> m_versionText;
  std::uint64_t m_broadcastSubscription = 0;
  std::uint64_t m_serverDisconnect = 0, m_clientDisconnect = 0;
  NetworkRace m_race;
};

}  // namespace Game::Network
