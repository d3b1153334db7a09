#pragma once
// The race scene loaded headless with fresh preferences and 500 money, for the race's tests.

#include <gtest/gtest.h>

#include <string>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "race/GameplayManager.h"
#include "settings/MainSettings.h"

inline constexpr float kFrame = 1.0f / 60.0f;

class RaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    setup.input = setup.ui = withTouches;
    if (withSound) setup.audio = engine::AudioChoice::Silent;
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
  /// Set the same way: the scene's sounds play on the silent backend, whose voices a test reads.
  bool withSound = false;
};


// The race scene with touches: a finger pressed on the middle of a widget, and lifted again.
class TouchRaceSceneTest : public RaceSceneTest {
 protected:
  TouchRaceSceneTest() { withTouches = true; }
  engine::Vector2 Centre(engine::GameObject& object) {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->worldRect();
    return engine::UISystem::CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
  }
  void Press(engine::GameObject& object) {
    touchAt = Centre(object);
    input().InjectTouchDown(0, touchAt);
    engine.Frame(kFrame);
  }
  void Release() {
    input().InjectTouchUp(0, touchAt);
    engine.Frame(kFrame);
  }
  void Tap(engine::GameObject& object) {
    Press(object);
    Release();
  }
  engine::InputSystem& input() { return *engine.FindService<engine::InputSystem>(); }
  engine::Vector2 touchAt;
};
