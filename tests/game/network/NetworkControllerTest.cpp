// The lobby's session controller without a network: its status, and the rules that end a
// networked game, with the bet given back after a lost link and charged again for a pause, and what
// the disconnected screen then tells the player.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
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
  engine::Engine engine;
  NetworkController* controller = nullptr;

  OpenLobby() {
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    game::SetUpGame(engine, std::move(setup));
    MainSettings::SetMoney(1000);
    GameUI::SceneLoader::sceneName.clear();
    engine.scenes().LoadScene("multiplayer_lobby");
    engine.Frame(kFrame);
    controller = NetworkController::singleton;
  }
  ~OpenLobby() {
    NetworkController::Shutdown();
    GameplayManager::countdownStarted = GameplayManager::raceOverReally = GameplayManager::playerFinished = false;
    GameplayManager::moneyBet = 0;
  }
};

struct Lobby : ::testing::Test, OpenLobby {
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
    OpenLobby lobby;
    ASSERT_NE(lobby.controller, nullptr) << c.name;
    GameplayManager::moneyBet = 300;
    GameplayManager::countdownStarted = c.countdownStarted;
    GameplayManager::playerFinished = c.playerFinished;
    GameplayManager::raceOverReally = c.resultShown;
    NetworkController* live = lobby.controller;
    // Another outcome beforehand, so an outcome left unrecorded shows.
    NetworkController::lastBetOutcome = c.told == Outcome::Charged ? Outcome::Refunded : Outcome::Charged;
    if (c.what == What::Disconnect) live->OnDisconnectedHandler(nullptr, {});
    if (c.what == What::Pause) live->OnApplicationPause(true);
    if (c.what == What::Resume) live->OnApplicationPause(false);
    EXPECT_EQ(MainSettings::money(), c.moneyAfter) << c.name;
    EXPECT_EQ(NetworkController::singleton == nullptr, c.ended) << c.name;
    EXPECT_EQ(GameUI::SceneLoader::sceneName, c.ended ? "multiplayer_disconnected" : "") << c.name;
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
  lobby.controller->cheated = true;
  lobby.controller->OnDisconnectedHandler(nullptr, {});
  EXPECT_EQ(MainSettings::money(), 1000);
  EXPECT_EQ(NetworkController::lastBetOutcome, NetworkController::BetOutcome::Charged);
}

// The disconnected screen, in every language, says what became of the bet.
TEST(DisconnectedScreen, TellsTheBetsOutcomeInEveryLanguage) {
  using Outcome = NetworkController::BetOutcome;
  const Outcome outcomes[] = {Outcome::NoBet, Outcome::Refunded, Outcome::Charged};
  for (std::string_view language : GameSettings::Language::kNames) {
    std::set<std::string> shown;
    for (Outcome outcome : outcomes) {
      engine::EngineSetup setup;
      setup.store = engine::StoreChoice::InMemory;
      engine::Engine engine;
      game::SetUpGame(engine, std::move(setup));
      GameSettings::Language::SetLanguage(language);
      NetworkController::lastBetOutcome = outcome;
      engine.scenes().LoadScene("multiplayer_disconnected");
      engine.Frame(kFrame);
      const auto key = Game::Network::DisconnectedMessage::Key(outcome);
      const auto expected = GameSettings::Language::GetString(key);
      ASSERT_TRUE(expected.has_value()) << language << " lacks " << key;
      auto* go = engine::GameObject::Find("Description");
      auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), *expected) << language;
      shown.insert(text->text());
    }
    EXPECT_EQ(shown.size(), std::size(outcomes)) << language << ": two outcomes read the same";
  }
  NetworkController::lastBetOutcome = Outcome::NoBet;
}
