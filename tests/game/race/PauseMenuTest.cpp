// The pause screen stops the game clock and every sound, and every way out starts both again;
// leaving a race against another phone ends the networked game; timed messages show once ever,
// from their delay on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GameSetup.h"
#include "common/PlayerPrefs.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "race/GameplayManager.h"
#include "race/MultiplayerRace.h"
#include "race/PauseMenu.h"
#include "race/TimedMessages.h"
#include "ui/SceneLoader.h"

namespace {

// Sets up the engine through the game's own setup, but with saved values kept in memory and silent
// audio, so the tests neither read nor change stored preferences and need no sound device.
class PauseMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    setup.audio = engine::AudioChoice::Silent;
    game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
  }
  // The time scale is class-wide, so a test that fails while paused would otherwise leave the
  // clock stopped for the next one.
  void TearDown() override { engine::Time::SetTimeScale(1.0f); }
  engine::AudioSource* PlayingSound() {
    auto* s = engine::GameObject::Create("sound")->AddComponent<engine::AudioSource>();
    s->clip = std::make_shared<engine::AudioClip>("hum", 1, 8000, std::vector<std::int16_t>(8000 * 10, 1000));
    // Looped, so the sound cannot run out by itself; if it is silent later, the pause stopped it.
    s->loop = true;
    s->Play();
    return s;
  }
  engine::Engine engine;
};

TEST_F(PauseMenuTest, PauseStopsClockAndSoundsAndResumeStartsThem) {
  // Two sources, to show that the pause reaches every sound and not just the first one found.
  const std::vector<engine::AudioSource*> sounds{PlayingSound(), PlayingSound()};
  auto* screen = engine::GameObject::Create("pause");
  auto* menu = screen->AddComponent<PauseMenu>();
  // The menu sits on the screen it opens, so Pause is called on a component whose object is
  // inactive and has to activate that object itself.
  screen->SetActive(false);
  engine.Frame(1.0f / 60.0f);
  menu->Pause();
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float clock = engine::Time::time();
  // Half a second of frames. They still run during a pause, but game time must not advance.
  engine.RunFrames(30, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(engine::Time::time(), clock);
  for (auto* s : sounds) EXPECT_FALSE(s->isPlaying());
  menu->Resume();
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  for (auto* s : sounds) EXPECT_TRUE(s->isPlaying());
}

// A session that only counts how often the player left it.
struct CountingSession final : MultiplayerRace {
  int left = 0;
  int OpponentCar() const override { return 0; }
  std::shared_ptr<CarSaverRecords::CarData> OpponentCarData() const override { return nullptr; }
  std::shared_ptr<CarSaverRecords::CarPerformanceData> OpponentPerformance() const override { return nullptr; }
  void CarsSpawned(Vehicles::Car::CarBehavior*, Vehicles::Car::CarDriverBehavior*, Vehicles::Car::CarBehavior*,
                   Vehicles::Car::CarDriverBehavior*) override {}
  std::optional<int> Stake() const override { return std::nullopt; }
  void PlayerFinished(float) override {}
  std::optional<std::pair<float, float>> RaceTimes() const override { return std::nullopt; }
  // Counted rather than flagged, so leaving twice on one way out would show up as 2.
  void Leave() override { ++left; }
};

TEST_F(PauseMenuTest, LeavingARaceAgainstAnotherPhoneEndsTheNetworkedGame) {
  struct Case {
    const char* name;
    bool multiplayer;
    bool restart;  // else the exit
    int left;
  };
  const Case cases[] = {
      {"exit from a networked race", true, false, 1},
      {"restart of a networked race: it cannot start over, so it leaves", true, true, 1},
      {"exit from a race against the computer", false, false, 0},
  };
  for (const auto& c : cases) {
    CountingSession session;
    // The menu's session is a plain pointer to a local, so it is cleared at the end of each pass,
    // before the session goes out of scope. It is set for the computer race as well: there
    // multiplayerMode is false, and Leave must not be called even though a session is present.
    MultiplayerRace::SetCurrent(&session);
    GameplayManager::multiplayerMode = c.multiplayer;
    // Emptied so that the scene name checked below comes from this case and not from the one
    // before.
    GameUI::SceneLoader::sceneName.clear();
    auto* menu = engine::GameObject::Create("pause")->AddComponent<PauseMenu>();
    menu->Pause();
    // In a networked race Restart ends like Exit: the session is left once and the exit scene is
    // loaded. Both must also undo the stopped clock set by Pause just above.
    c.restart ? menu->Restart() : menu->Exit();
    EXPECT_EQ(session.left, c.left) << c.name;
    EXPECT_EQ(GameUI::SceneLoader::sceneName, PauseMenu::kExitScene) << c.name;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.name;
    MultiplayerRace::SetCurrent(nullptr);
    GameplayManager::multiplayerMode = false;
  }
}

TEST_F(PauseMenuTest, TimedMessagesShowOnceFromTheirDelay) {
  // A stored 1 under a message's tag means it has been shown, so this one must stay hidden for
  // good.
  GameSettings::PlayerPrefs::SetInt("seen", 1);
  GameSettings::PlayerPrefs::SetInt("odd", 7);  // not 1: still due
  auto* host = engine::GameObject::Create("messages")->AddComponent<TimedMessages>();
  struct Entry {
    const char* tag;
    float delay;
    bool shownAt1s, shownAt3s;
  };
  // After one second "early" and "odd" are past their 0.5 s delay while "late" still waits for 2.0
  // s; after three seconds it shows too.
  const Entry entries[] = {{"early", 0.5f, true, true}, {"late", 2.0f, false, true}, {"seen", 0.5f, false, false},
                           {"odd", 0.5f, true, true}};
  for (const Entry& e : entries) {
    auto* panel = engine::GameObject::Create(e.tag);
    panel->SetActive(false);
    host->messages.push_back({e.tag, e.delay, panel, false});
  }
  engine.RunFrames(60, 1.0f / 60.0f);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(host->messages[i].messageObject->activeSelf(), entries[i].shownAt1s) << entries[i].tag;
  // Another two seconds, which makes three in all.
  engine.RunFrames(120, 1.0f / 60.0f);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(host->messages[i].messageObject->activeSelf(), entries[i].shownAt3s) << entries[i].tag;
    // A message that was shown stores 1 under its tag, so "odd" goes from 7 to 1. The entry "seen"
    // is left out because it held 1 from the start and would prove nothing.
    if (entries[i].shownAt3s) {
      EXPECT_EQ(GameSettings::PlayerPrefs::GetInt(entries[i].tag), 1) << entries[i].tag;
    }
  }
}

}  // namespace
