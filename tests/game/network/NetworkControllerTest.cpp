// The lobby's session controller without a network: its status, and the rules that end a
// networked game, with the bet given back after a lost link and charged again for a pause, and what
// the disconnected screen then tells the player.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkManager.h"
#include "engine/ui/Text.h"
#include "network/CustomNetworkDiscovery.h"
#include "network/CustomNetworkManager.h"
#include "network/DisconnectedMessage.h"
#include "network/NetworkController.h"
#include "race/GameplayManager.h"
#include "race/MultiplayerRace.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "ui/SceneLoader.h"

using Game::Network::NetworkController;
using GameSettings::MainSettings;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The lobby scene in an engine of its own, with 1000 money and no network.
struct OpenLobby {
  // The destructor's body runs before its members are destroyed, so the controller is shut down
  // while this engine still exists.
  engine::Engine engine;
  NetworkController* controller = nullptr;

  OpenLobby() {
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    game::SetUpGame(engine, std::move(setup));
    // The money is set after the game's setup, which is given the in-memory store, so each lobby
    // starts from 1000 whatever an earlier test left behind.
    MainSettings::SetMoney(1000);
    // The scene name is static and outlives an engine. Cleared here, it stays empty until
    // something asks for another scene, which is how the tests see that a game has ended.
    GameUI::SceneLoader::sceneName.clear();
    engine.scenes().LoadScene("multiplayer_lobby");
    // The controller is picked up after the first frame of the scene, not straight after the load.
    engine.Frame(kFrame);
    controller = NetworkController::singleton;
  }
  ~OpenLobby() {
    NetworkController::Shutdown();
    // These flags and the bet are static as well; left set, they would carry a running race into
    // the next test's lobby.
    GameplayManager::countdownStarted = GameplayManager::raceOverReally = GameplayManager::playerFinished = false;
    GameplayManager::moneyBet = 0;
  }
};

struct Lobby : ::testing::Test, OpenLobby {
  // The check sits here because a fatal assertion cannot be used in a constructor, where the lobby
  // is opened. When it fails, the test body is skipped, so the bodies can use `controller` without
  // a check.
  void SetUp() override { ASSERT_NE(controller, nullptr); }
  std::string Status() {
    auto* go = engine::GameObject::Find("Network Status Text");
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "(none)";
  }
};

}  // namespace

TEST_F(Lobby, TheControllerMarksTheGameMultiplayerUntilItShutsDown) {
  EXPECT_TRUE(GameplayManager::multiplayerMode);
  EXPECT_NE(MultiplayerRace::current(), nullptr);
  EXPECT_FALSE(Status().empty());
  NetworkController::Shutdown();
  EXPECT_EQ(NetworkController::singleton, nullptr);
  // The singleton is gone as soon as the shutdown returns, but the mode flag and the current race
  // are checked only after another frame has run.
  engine.Frame(kFrame);
  EXPECT_FALSE(GameplayManager::multiplayerMode);
  EXPECT_EQ(MultiplayerRace::current(), nullptr);
  NetworkController::Shutdown();  // a second one finds nothing to end
}

TEST(NetworkController, ALostLinkOrAPauseEndsTheGameWithTheBetsRule) {
  enum class What { Disconnect, Pause, Resume };
  struct Case {
    const char* name;
    What what;
    bool countdownStarted, playerFinished, resultShown;
    int moneyAfter;  // from 1000, with a bet of 300 taken at the countdown
    bool ended;
    NetworkController::BetOutcome told;  // what the disconnected screen will say, when ended
  };
  using Outcome = NetworkController::BetOutcome;
  // The 1000 is the balance with the bet already taken. A link lost in the race gives 300 back,
  // making 1300, and a pause takes another 300, leaving 700. A resume takes nothing but still ends
  // the game as charged. Once the player has finished, neither a pause nor a lost link changes
  // anything.
  const Case cases[] = {
      {"link lost in the lobby", What::Disconnect, false, false, false, 1000, true, Outcome::NoBet},
      {"link lost after the countdown: the bet comes back", What::Disconnect, true, false, false, 1300, true, Outcome::Refunded},
      {"link lost after the result: nothing", What::Disconnect, true, true, true, 1000, false, Outcome::NoBet},
      {"pause in the lobby: no money changes", What::Pause, false, false, false, 1000, true, Outcome::NoBet},
      {"pause in the race: the bet is charged again", What::Pause, true, false, false, 700, true, Outcome::Charged},
      {"resume in the race: no charge, still ended", What::Resume, true, false, false, 1000, true, Outcome::Charged},
      {"pause after the finish: nothing", What::Pause, true, true, false, 1000, false, Outcome::NoBet},
  };
  for (const auto& c : cases) {
    // Opened anew for each case, as most cases end the game and change the money. Leaving the loop
    // body shuts the lobby down and resets the race flags.
    OpenLobby lobby;
    ASSERT_NE(lobby.controller, nullptr) << c.name;
    GameplayManager::moneyBet = 300;
    GameplayManager::countdownStarted = c.countdownStarted;
    GameplayManager::playerFinished = c.playerFinished;
    GameplayManager::raceOverReally = c.resultShown;
    // Held apart from the singleton, which the handlers clear when they end the game.
    NetworkController* live = lobby.controller;
    // Another outcome beforehand, so an outcome left unrecorded shows.
    NetworkController::lastBetOutcome = c.told == Outcome::Charged ? Outcome::Refunded : Outcome::Charged;
    if (c.what == What::Disconnect) live->OnDisconnectedHandler(nullptr, {});
    if (c.what == What::Pause) live->OnApplicationPause(true);
    if (c.what == What::Resume) live->OnApplicationPause(false);
    EXPECT_EQ(MainSettings::money(), c.moneyAfter) << c.name;
    EXPECT_EQ(NetworkController::singleton == nullptr, c.ended) << c.name;
    // Cases that do not end the game must leave the name empty, as the lobby's constructor set it.
    EXPECT_EQ(GameUI::SceneLoader::sceneName, c.ended ? "multiplayer_disconnected" : "") << c.name;
    // The outcome is checked only for games that ended; for the others the value in the table is a
    // filler.
    if (c.ended) {
      EXPECT_EQ(NetworkController::lastBetOutcome, c.told) << c.name;
    }
  }
}

TEST(NetworkController, ALinkLostAfterAChargedPauseDoesNotRefund) {
  OpenLobby lobby;
  ASSERT_NE(lobby.controller, nullptr);
  GameplayManager::moneyBet = 300;
  GameplayManager::countdownStarted = true;
  // Sets the mark of a charged pause directly, without pausing, so no money is taken here. With
  // the countdown started, a lost link would otherwise refund the bet and give 1300; the mark
  // keeps the balance at 1000 and the outcome at charged.
  lobby.controller->cheated = true;
  lobby.controller->OnDisconnectedHandler(nullptr, {});
  EXPECT_EQ(MainSettings::money(), 1000);
  EXPECT_EQ(NetworkController::lastBetOutcome, NetworkController::BetOutcome::Charged);
}

// The disconnected screen, in every language, says why the host turned the phone away, or else
// what became of the bet.
TEST(DisconnectedScreen, TellsTheRefusalOrTheBetsOutcomeInEveryLanguage) {
  using Outcome = NetworkController::BetOutcome;
  using engine::net::DisconnectReason;
  // The first three ends differ only in the bet and have no refusal. The last two keep the bet at
  // none and differ only in the refusal, so each must be told by its own text.
  const std::pair<Outcome, DisconnectReason> ends[] = {{Outcome::NoBet, DisconnectReason::None},
                                                       {Outcome::Refunded, DisconnectReason::None},
                                                       {Outcome::Charged, DisconnectReason::None},
                                                       {Outcome::NoBet, DisconnectReason::ServerFull},
                                                       {Outcome::NoBet, DisconnectReason::ProtocolMismatch}};
  for (std::string_view language : GameSettings::Language::kNames) {
    // Collected per language, since two languages may share a wording but two ends within one
    // language may not.
    std::set<std::string> shown;
    for (auto [outcome, refusal] : ends) {
      engine::EngineSetup setup;
      setup.store = engine::StoreChoice::InMemory;
      engine::Engine engine;
      game::SetUpGame(engine, std::move(setup));
      GameSettings::Language::SetLanguage(language);
      // Both statics are set before the scene loads, so the screen finds them in place however
      // early it builds its text.
      NetworkController::lastBetOutcome = outcome;
      NetworkController::lastRefusal = refusal;
      engine.scenes().LoadScene("multiplayer_disconnected");
      engine.Frame(kFrame);
      // The expected text is looked up through the same key function and language table, so
      // rewording a translation does not break the test. What it pins down is that the key exists
      // and that its text reaches the screen.
      const auto key = Game::Network::DisconnectedMessage::Key(outcome, refusal);
      const auto expected = GameSettings::Language::GetString(key);
      ASSERT_TRUE(expected.has_value()) << language << " lacks " << key;
      auto* go = engine::GameObject::Find("Description");
      auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), *expected) << language;
      shown.insert(text->text());
    }
    // A set drops duplicates: with five ends, two equal texts would leave four entries.
    EXPECT_EQ(shown.size(), std::size(ends)) << language << ": two ends read the same";
  }
  // Puts the static values back, so later tests do not inherit the last pair of the loop.
  NetworkController::lastBetOutcome = Outcome::NoBet;
  NetworkController::lastRefusal = engine::net::DisconnectReason::None;
}

// A lobby that joins a host which turns it away (full, another version) ends the game, keeping
// the host's reason for the disconnected screen.
TEST(NetworkController, AHostThatTurnsThePhoneAwayLeavesItsReasonForTheScreen) {
  using engine::net::DisconnectReason;
  struct Case {
    const char* name;
    std::size_t joinersAdmitted;
    std::uint32_t protocolVersion;
    DisconnectReason told;
  };
  const engine::net::NetSettings base;
  // Each host has one reason to refuse. The full one keeps the default protocol version but admits
  // nobody; the other has room for one joiner and differs only by a version number one higher.
  const Case cases[] = {{"a full host", 0, base.protocolVersion, DisconnectReason::ServerFull},
                        {"a host of another version", 1, base.protocolVersion + 1, DisconnectReason::ProtocolMismatch}};
  for (const auto& c : cases) {
    engine::net::NetSettings hostSettings;
    // Port 0 lets the system choose a free port; the real number is read back from the host once
    // it has started.
    hostSettings.port = 0;
    hostSettings.maxRemoteConnections = c.joinersAdmitted;
    hostSettings.protocolVersion = c.protocolVersion;
    engine::net::NetworkManager host(hostSettings);
    ASSERT_TRUE(host.StartHost()) << c.name;
    // The lobby's own discovery stays on this machine.
    engine::net::DiscoverySettings discovery;
    discovery.port = static_cast<std::uint16_t>(40000 + getpid() % 10000);
    discovery.broadcastAddresses = {"127.255.255.255"};
    // Handed over before the lobby scene is loaded, so the settings are waiting when the scene's
    // discovery component is made. The call with `nullopt` at the end of the case withdraws them.
    Game::Network::CustomNetworkDiscovery::UseSettingsNext(discovery);
    engine::Engine engine;
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    setup.network = true;
    game::SetUpGame(engine, std::move(setup));
    GameUI::SceneLoader::sceneName.clear();
    engine.scenes().LoadScene("multiplayer_lobby");
    engine.Frame(kFrame);
    ASSERT_NE(NetworkController::singleton, nullptr);
    // Switched off before the join, so that the lobby takes the client's part and does not turn
    // into a host of its own.
    NetworkController::singleton->hostWhenAlone = false;
    auto* manager = Game::Network::CustomNetworkManager::singleton;
    ASSERT_NE(manager, nullptr);
    manager->networkAddress = "127.0.0.1";
    manager->networkPort = host.serverPort();
    ASSERT_TRUE(manager->StartClient()) << c.name;
    const auto start = std::chrono::steady_clock::now();
    // This host lives outside the engine, so it has to be polled by hand, with real seconds since
    // the start, while the engine gets its fixed step. The loop stops once the game has ended, or
    // after 300 rounds of 5 ms, at least 1.5 seconds.
    for (int i = 0; i < 300 && NetworkController::singleton; ++i) {
      host.Poll(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      engine.Frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A cleared singleton is the sign that the game ended; if the loop merely ran out of rounds,
    // this check reports it.
    EXPECT_EQ(NetworkController::singleton, nullptr) << c.name << ": the game did not end";
    EXPECT_EQ(NetworkController::lastRefusal, c.told) << c.name;
    EXPECT_EQ(GameUI::SceneLoader::sceneName, "multiplayer_disconnected") << c.name;
    Game::Network::CustomNetworkDiscovery::UseSettingsNext(std::nullopt);
  }
  NetworkController::lastRefusal = DisconnectReason::None;
}
