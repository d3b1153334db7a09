// The race scene's sounds as the silent backend plays them: the countdown's beeps at 3, 2, 1 and
// the start, the wind rising with the car's speed, the pause screen (opened by its on-screen
// button) holding every voice until it is closed again, and the cars' sounds going through the
// mixer group that the sound volume and the mute snapshot drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "RaceSceneFixture.h"
#include "audio_ads/GameSoundsManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "race/BetMenu.h"
#include "race/CarController.h"
#include "race/PauseMenu.h"
#include "vehicles/car/CarBehavior.h"

namespace {

// Adds sound to the touch fixture. Tests start from Bet(), which runs the intro and taps the bet
// button, so what follows is timed from a placed bet.
class RaceSoundsTest : public TouchRaceSceneTest {
 protected:
  // Set in the constructor because gtest calls SetUp after construction, and SetUp reads the flag
  // to choose the audio backend.
  RaceSoundsTest() { withSound = true; }
  const engine::NullAudioBackend& voices() {
    // Casting to a reference throws std::bad_cast on another backend, so a wrong set-up ends the
    // test instead of yielding a null pointer.
    return dynamic_cast<const engine::NullAudioBackend&>(engine::AudioSystem::Find()->backend());
  }
  // Places the opening bet as a player would: a tap on the bet screen's button once it shows.
  void Bet() {
    ReachTheLine();
    // RunUntil returns as soon as introDone holds, so this gives the scene one more frame before
    // the menu is looked up.
    engine.Frame(kFrame);
    auto* bet = engine.FindObjectOfType<BetMenu>();
    ASSERT_TRUE(bet && bet->continueButton);
    Tap(bet->continueButton->gameObject());
    ASSERT_TRUE(GameplayManager::betDone);
  }
};

TEST_F(RaceSoundsTest, TheCountdownBeepsAtThreeTwoOneAndTheStart) {
  ASSERT_TRUE(manager->countdownSound0 && manager->countdownSound1);
  ASSERT_TRUE(manager->countdownSound0->clip && manager->countdownSound1->clip);
  Bet();
  // Read after Tap's press and release frames, so the bet may have registered a frame earlier; the
  // 0.05 s tolerance below, three frames, covers that.
  const float betAt = engine::Time::time();
  // Each time a source starts its clip from the top, seconds after the bet.
  std::vector<float> ticks, starts;
  // Counts rising edges: the first 0.1 s of a clip spans about six frames, and `was`, kept by the
  // caller for each source, makes them count as one start.
  auto watch = [&](engine::AudioSource& s, std::vector<float>& out, bool& was) {
    const bool now = s.isPlaying() && s.time() < 0.1f;
    if (now && !was) out.push_back(engine::Time::time() - betAt);
    was = now;
  };
  bool tickWas = false, startWas = false;
  for (int i = 0; i < static_cast<int>(8.0f / kFrame); ++i) {
    engine.Frame(kFrame);
    watch(*manager->countdownSound0, ticks, tickWas);
    watch(*manager->countdownSound1, starts, startWas);
  }
  // The counts are asserted first because a missing beep would make the indexing below run past
  // the end.
  ASSERT_EQ(ticks.size(), 3u);
  ASSERT_EQ(starts.size(), 1u);
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], manager->delayBeforeCountdown + static_cast<float>(i), 0.05f) << i;
  // The ticks are due a second apart from the delay d, at d, d + 1 and d + 2; a countdown of 3
  // puts the start sound at d + 3.
  EXPECT_NEAR(starts[0], manager->delayBeforeCountdown + static_cast<float>(manager->countdown), 0.05f);
  EXPECT_TRUE(GameplayManager::raceStarted);
}

TEST_F(RaceSoundsTest, TheWindLoopsAndRisesWithTheSpeed) {
  engine::AudioSource* wind = manager->windSound.get();
  ASSERT_TRUE(wind && wind->clip);
  Bet();
  EXPECT_TRUE(wind->isPlaying());
  EXPECT_TRUE(wind->loop);
  // By the speed / 200 rule checked below, 0.05 corresponds to 10 km/h.
  EXPECT_LT(wind->volume, 0.05f) << "standing at the line";
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 8.0f));
  // Full wind at 200 km/h.
  std::vector<float> volumes;
  for (float after : {0.5f, 1.0f, 1.5f}) {
    // Thirty frames are half a second, which gives the times in the list; `after` itself only
    // labels a failure.
    engine.RunFrames(30, kFrame);
    const float speed = GameplayManager::player.carBehavior->speed();
    // 50 km/h gives 0.25, and from 200 km/h up the volume stays at 1. The tolerance equals 0.2
    // km/h, so the volume has to follow the current speed closely.
    EXPECT_NEAR(wind->volume, std::min(speed / 200.0f, 1.0f), 1e-3f) << after << " s into the race";
    volumes.push_back(wind->volume);
  }
  EXPECT_GT(volumes.back(), volumes.front()) << "the car gathers speed";
  EXPECT_TRUE(wind->isPlaying());
}

TEST_F(RaceSoundsTest, ThePauseButtonHoldsEverySoundUntilResume) {
  Bet();
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 8.0f));
  engine.RunFrames(60, kFrame);
  // The baseline for the resume check: the same number of voices must sound again, none lost or
  // doubled.
  const std::size_t sounding = voices().PlayingVoices().size();
  ASSERT_GE(sounding, 2u) << "the engines and the wind";
  CarController* controls = manager->carController.get();
  ASSERT_TRUE(controls && controls->pauseButton && controls->pauseMenu);
  Tap(controls->pauseButton->gameObject());
  EXPECT_TRUE(controls->pauseMenu->gameObject().activeInHierarchy());
  const float clock = engine::Time::time();
  // Frames still run while paused, but game time must not move, hence the exact clock comparison.
  engine.RunFrames(60, kFrame);
  EXPECT_FLOAT_EQ(engine::Time::time(), clock);
  EXPECT_TRUE(voices().PlayingVoices().empty()) << voices().PlayingVoices().size() << " voices play under the pause screen";
  ASSERT_TRUE(controls->pauseMenu->resumeButton);
  Tap(controls->pauseMenu->resumeButton->gameObject());
  EXPECT_FALSE(controls->pauseMenu->gameObject().activeInHierarchy());
  // One running frame lets the clock move past the paused value before it is compared.
  engine.Frame(kFrame);
  EXPECT_GT(engine::Time::time(), clock);
  EXPECT_EQ(voices().PlayingVoices().size(), sounding);
}

TEST_F(RaceSoundsTest, ASilencedEffectsGroupSilencesEveryCarVoice) {
  auto mixer = engine.resources().Load<engine::AudioMixer>("Audio/GameMixer");
  ASSERT_NE(mixer, nullptr);
  const auto effects = mixer->FindGroup("Effects");
  ASSERT_NE(effects, nullptr);
  // Compares the group itself on both cars; a source routed elsewhere would escape the silencing
  // tested below.
  for (const auto* car : {&GameplayManager::player, &GameplayManager::enemy}) {
    ASSERT_TRUE(car->carObject);
    for (const auto* source : car->carObject->GetComponentsInChildren<engine::AudioSource>(true))
      EXPECT_EQ(source->outputAudioMixerGroup, effects) << source->gameObject().name();
  }
  auto* sounds = engine::GameObject::Create("Sounds")->AddComponent<GameAudio::GameSoundsManager>();
  // The same mixer the cars' sources were just checked against, assigned before Bet() runs the
  // next frames.
  sounds->audioMixer = mixer;
  Bet();
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 8.0f));
  engine.RunFrames(30, kFrame);
  // Also returns 0 when no voice plays, so the loop below checks the number of voices before
  // trusting a silent result.
  auto loudest = [&] {
    float gain = 0.0f;
    for (const auto* v : voices().PlayingVoices()) gain = std::max(gain, v->gain);
    return gain;
  };
  ASSERT_GT(loudest(), 0.0f) << "the engines and the wind";
  using Types = GameAudio::GameSoundsManager::AudioTypes;
  // Both cases drive one mixer, so `restore` has to undo its `silence` before the next case
  // starts.
  struct Case {
    const char* what;
    std::function<void()> silence, restore;
  };
  const Case cases[] = {
      {"the options' sound volume at 0", [&] { sounds->SetVolume(Types::Sound, 0.0f); }, [&] { sounds->SetVolume(Types::Sound, 1.0f); }},
      {"the muted snapshot", [&] { mixer->TransitionToSnapshot(*mixer->FindSnapshot("Muted"), 0.01f); },
       [&] { mixer->TransitionToSnapshot(*mixer->FindSnapshot("Normal"), 0.01f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.silence();
    // Three frames last 0.05 s, longer than the 0.01 s snapshot transition, so the gains are read
    // after it has ended.
    engine.RunFrames(3, kFrame);
    ASSERT_GE(voices().PlayingVoices().size(), 2u) << "silenced, not stopped";
    EXPECT_EQ(loudest(), 0.0f);
    c.restore();
    engine.RunFrames(3, kFrame);
    EXPECT_GT(loudest(), 0.0f);
  }
}

}  // namespace
