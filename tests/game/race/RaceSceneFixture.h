#pragma once
// The race scene loaded headless with fresh preferences and 500 money, for the race's tests.

#include <gtest/gtest.h>

#include <string>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "race/GameplayManager.h"
#include "settings/MainSettings.h"

inline constexpr float kFrame = 1.0f / 60.0f;

class RaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    setup.input = setup.ui = withTouches;
    game::SetUpGame(engine, std::move(setup));
    engine::Random::InitState(3);
    GameSettings::MainSettings::SetMoney(500);
    engine.scenes().LoadScene("scene_01");
    engine.Frame(kFrame);
    manager = GameplayManager::singleton;
    ASSERT_NE(manager, nullptr);
  }
  // Runs frames until `done` holds; false when it never did within `seconds` of game time.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.Frame(kFrame);
    }
    return done();
  }
  void ReachTheLine() { ASSERT_TRUE(RunUntil([] { return GameplayManager::introDone; }, 30.0f)); }
  std::string Countdown() const {
    auto* t = manager->countdownText.get();
    return t && t->gameObject().activeInHierarchy() ? t->text() : "(hidden)";
  }

  engine::Engine engine;
  GameplayManager* manager = nullptr;
  /// Set by a derived fixture's constructor: the scene then gets touches and the UI's pointer events.
  bool withTouches = false;
};

