// The once-per-install help panel: shown after its delay on the first visit only, across
// restarts; never in multiplayer; freezing the game and muting it when asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameSetup.h"
#include "TempFolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "race/GameplayManager.h"
#include "ui/UITutorial.h"

using GameUI::UITutorial;

namespace {

// Plays a help panel through simulated launches of the game. Each Launch owns an Engine over a
// preference file, so two of them on one path stand for a restart, with the file carrying what was
// seen. Simulated time advances through Seconds in frames of a sixtieth of a second. The switches
// for multiplayer and for allowing tutorials are static and outlive an Engine, so the fixture
// resets them around each test.
constexpr float kFrame = 1.0f / 60.0f;

// One launch of the game on a preference file that outlives it.
struct Launch {
  explicit Launch(const std::filesystem::path& prefs) {
    game::SetUpGame(engine, {}, game::Languages::Unloaded);
    // Set before any tutorial is made, so a tutorial that wakes finds the store backed by the
    // file.
    engine.SetService(std::make_shared<engine::PreferenceStore>(engine::PreferenceStore::Open(prefs)));
  }
  UITutorial* MakeTutorial(bool freeze = false) {
    // Without the deferral, AddComponent could wake the tutorial before its id, panel and delay
    // are set.
    engine.BeginDeferActivation();
    engine::GameObject* panel = engine::GameObject::Create("Help");
    panel->SetActive(false);
    auto* tutorial = engine::GameObject::Create("Tutorials")->AddComponent<UITutorial>();
    tutorial->uniqueId = "tutorial_test";
    tutorial->menuRoot = panel;
    tutorial->freezeTime = freeze;
    tutorial->delay = 1.0f;
    engine.EndDeferActivation();
    return tutorial;
  }
  void Seconds(float s) {
    // Runs whole frames until s is reached: about 54 for 0.9 s, then about 12 for 0.2 s.
    for (float t = 0.0f; t < s; t += kFrame) engine.Frame(kFrame);
  }
  engine::Engine engine;
};

class UITutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { UITutorial::tutorialsAllowed = true; }
  void TearDown() override {
    UITutorial::tutorialsAllowed = false;
    GameplayManager::multiplayerMode = false;
  }
  test::TempFolder folder{"tutorial"};
};

TEST_F(UITutorialTest, ThePanelShowsAfterItsDelayOnceAndNeverAgainAfterARestart) {
  {
    // 0.9 s and then 0.2 s more fall on either side of the 1 s delay. The inner scope ends this
    // launch before the second one opens the same file.
    Launch first(folder / "prefs.sqlite");
    UITutorial* tutorial = first.MakeTutorial();
    first.Seconds(0.9f);
    EXPECT_FALSE(tutorial->menuRoot->activeSelf());
    first.Seconds(0.2f);
    EXPECT_TRUE(tutorial->menuRoot->activeSelf());
    tutorial->CloseMenu();
    EXPECT_FALSE(tutorial->menuRoot->activeSelf());
  }
  Launch second(folder / "prefs.sqlite");
  UITutorial* tutorial = second.MakeTutorial();
  second.Seconds(3.0f);
  EXPECT_FALSE(tutorial->menuRoot->activeSelf());
}

TEST_F(UITutorialTest, NothingShowsInMultiplayerOrInAnAutomatedRunAndNothingIsMarkedSeen) {
  struct Case {
    const char* what;
    bool multiplayer, allowed;
  };
  const Case cases[] = {{"multiplayer", true, true}, {"automated run", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameplayManager::multiplayerMode = c.multiplayer;
    UITutorial::tutorialsAllowed = c.allowed;
    // One file per case, so a mark left by one case could not be what keeps the panel hidden in
    // the next.
    Launch launch(folder / (std::string(c.what) + ".sqlite"));
    UITutorial* tutorial = launch.MakeTutorial();
    launch.Seconds(3.0f);
    EXPECT_FALSE(tutorial->menuRoot->activeSelf());
    EXPECT_FALSE(launch.engine.FindService<engine::PreferenceStore>()->HasKey("tutorial_test"));
  }
}

TEST_F(UITutorialTest, AFreezingPanelStopsTheClockAndMutesTheSceneUntilItCloses) {
  Launch launch(folder / "prefs.sqlite");
  auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
  auto* engineSound = engine::GameObject::Create("Engine")->AddComponent<engine::AudioSource>();
  UITutorial* tutorial = launch.MakeTutorial(true);
  launch.Seconds(1.1f);
  ASSERT_TRUE(tutorial->menuRoot->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(engineSound->mute);
  const float clock = engine::Time::time();
  // Frames still run here with a real step, yet the scaled clock must stand still.
  launch.Seconds(1.0f);
  EXPECT_FLOAT_EQ(engine::Time::time(), clock);
  // No frame follows the close, so the time scale, the sound and the panel must all change within
  // the call itself.
  tutorial->CloseMenu();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(music->mute);
  EXPECT_FALSE(engineSound->mute);
  EXPECT_FALSE(tutorial->menuRoot->activeSelf());
}

}  // namespace
