// The bet screen's limits: the most the player may bet, the steps down to one step, the buttons'
// states, the remembered bet and the multiplayer limit.
#include <gtest/gtest.h>

#include "GameSetup.h"
#include "common/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/BetMenu.h"
#include "race/GameplayManager.h"
#include "settings/MainSettings.h"

namespace {

// Each test gets its own engine on an in-memory store, and the tests open a bet screen through
// Open, then read its public fields or call its button handlers directly. The multiplayer flag is
// static and outlives the fixture, so a test that sets it relies on TearDown to clear it.
class BetMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
  }
  void TearDown() override { GameplayManager::multiplayerMode = false; }
  // A bet screen opened with `money`, after `stored` was remembered under `key` (none: nothing).
  BetMenu* Open(int money, const char* key = nullptr, int stored = 0) {
    // Money and remembered bet go in before the menu exists, since its limit and opening bet are
    // worked out from them.
    GameSettings::MainSettings::SetMoney(money);
    if (key) GameSettings::PlayerPrefs::SetInt(key, stored);
    auto* go = engine::GameObject::Create("bet");
    auto* menu = go->AddComponent<BetMenu>();
    menu->betText = engine::GameObject::Create("text")->AddComponent<engine::Text>();
    menu->leftButton = engine::GameObject::Create("left")->AddComponent<engine::Button>();
    menu->rightButton = engine::GameObject::Create("right")->AddComponent<engine::Button>();
    // The text and both buttons are attached before this frame runs, and callers read the menu's
    // state as soon as Open returns.
    engine.Frame(1.0f / 60.0f);
    return menu;
  }
  engine::Engine engine;
};

TEST_F(BetMenuTest, TwoHundredFiftyMoneyInStepsOfOneHundred) {
  BetMenu* m = Open(250);
  EXPECT_EQ(m->maxBet, 250);
  EXPECT_EQ(m->bet, 250) << "the opening 500 is cut to what the player has";
  EXPECT_FALSE(m->rightButton->interactable) << "disabled exactly at the most";
  EXPECT_EQ(m->betText->text(), "250 R$");
  struct Tap {
    bool up;
    int bet;
    bool left, right;
  };
  // From 250 one step down gives 150; a second would give 50, less than one step, so the bet stays
  // at 150. One step up returns to 250, where the next is held by the money.
  for (Tap t : {Tap{false, 150, true, true}, Tap{false, 150, true, true}, Tap{true, 250, true, false},
                Tap{true, 250, true, false}}) {
    t.up ? m->IncreaseBet() : m->DecreaseBet();
    EXPECT_EQ(m->bet, t.bet);
    EXPECT_EQ(m->leftButton->interactable, t.left) << "at " << m->bet;
    EXPECT_EQ(m->rightButton->interactable, t.right) << "at " << m->bet;
  }
}

TEST_F(BetMenuTest, OpeningBetAndLimits) {
  struct Case {
    const char* what;
    bool multiplayer;
    int money;
    const char* key;
    int stored;
    // The most is the smaller of the money and the mode's limit: 5000 gives 2000, while 9000 in
    // multiplayer gives 6000.
    int maxBet, bet;
  };
  for (const Case& c : {Case{"fresh player", false, 5000, nullptr, 0, 2000, 500},
                        Case{"remembered bet", false, 5000, BetMenu::kBetTag, 1200, 2000, 1200},
                        Case{"remembered bet above the limit", false, 5000, BetMenu::kBetTag, 4000, 2000, 2000},
                        Case{"multiplayer: three times the limit", true, 9000, BetMenu::kMultiplayerBetTag, 5000, 6000, 5000},
                        Case{"multiplayer ignores the single-player bet", true, 9000, BetMenu::kBetTag, 1200, 6000, 500}}) {
    // Run again for each case to start from an empty store; otherwise the 5000 remembered for
    // multiplayer would replace the 500 expected in the last case.
    SetUp();
    GameplayManager::multiplayerMode = c.multiplayer;
    BetMenu* m = Open(c.money, c.key, c.stored);
    EXPECT_EQ(m->maxBet, c.maxBet) << c.what;
    EXPECT_EQ(m->bet, c.bet) << c.what;
    EXPECT_EQ(m->betTag, c.multiplayer ? BetMenu::kMultiplayerBetTag : BetMenu::kBetTag) << c.what;
  }
}

TEST_F(BetMenuTest, ContinueRemembersTheBetAndHidesTheScreen) {
  BetMenu* m = Open(3000);
  m->IncreaseBet();
  m->Continue();
  // The opening 500 plus one step of 100.
  EXPECT_EQ(GameSettings::PlayerPrefs::GetInt(BetMenu::kBetTag), 600);
  EXPECT_FALSE(m->gameObject().activeSelf());
}

}  // namespace
