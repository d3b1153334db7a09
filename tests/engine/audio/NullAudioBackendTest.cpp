/*
 * Checks the silent backend through its public calls alone. Voices come from a fixed pool, take a
 * clip and settings, and move forward only by the seconds passed to Update, so positions can be
 * compared with worked numbers and no sound device is involved. A voice needs its clip before Play
 * has any effect. Each test builds its own backend, so no voice or pause state carries over.
 */
#include <gtest/gtest.h>

#include "TestClips.h"
#include "engine/audio/NullAudioBackend.h"

using engine::AudioVoiceState;
using engine::kNoAudioVoice;
using engine::NullAudioBackend;

TEST(NullAudioBackend, PoolHandsOutEachVoiceOnceUntilReleased) {
  NullAudioBackend backend(3);
  const auto a = backend.AcquireVoice();
  const auto b = backend.AcquireVoice();
  const auto c = backend.AcquireVoice();
  EXPECT_NE(a, kNoAudioVoice);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  // With all three voices taken, a fourth request gets the no-voice id and leaves the count at 3;
  // the pool does not grow.
  EXPECT_EQ(backend.AcquireVoice(), kNoAudioVoice);
  EXPECT_EQ(backend.AcquiredCount(), 3u);

  // The gain is moved off its default first, so the check after reuse can tell a reset voice from
  // one that kept 0.25.
  backend.SetGain(b, 0.25f);
  backend.ReleaseVoice(b);
  const auto again = backend.AcquireVoice();
  EXPECT_EQ(again, b);
  EXPECT_FLOAT_EQ(backend.Find(again)->gain, 1.0f);  // a recycled voice starts clean
}

TEST(NullAudioBackend, PlaysOnASimulatedClockScaledByPitch) {
  NullAudioBackend backend;
  const auto voice = backend.AcquireVoice();
  backend.Play(voice);
  EXPECT_EQ(backend.State(voice), AudioVoiceState::Stopped);  // nothing to play yet

  backend.SetClip(voice, audio_test::MakeClip("one second", 1.0f));
  backend.SetPitch(voice, 2.0f);
  backend.Play(voice);
  // 0.2 s at pitch 2 moves the position by 0.4 s.
  backend.Update(0.2f);
  EXPECT_EQ(backend.State(voice), AudioVoiceState::Playing);
  EXPECT_FLOAT_EQ(backend.Time(voice), 0.4f);

  backend.Pause(voice);
  backend.Update(0.2f);
  EXPECT_EQ(backend.State(voice), AudioVoiceState::Paused);
  EXPECT_FLOAT_EQ(backend.Time(voice), 0.4f);

  backend.Play(voice);  // resumes where it was
  // 0.4 + 0.29 * 2 = 0.98, just short of the 1 s clip. The next 0.02 s adds 0.04 and passes the
  // end, so the voice stops and rewinds to 0.
  backend.Update(0.29f);
  EXPECT_NEAR(backend.Time(voice), 0.98f, 1e-5);
  backend.Update(0.02f);
  EXPECT_EQ(backend.State(voice), AudioVoiceState::Stopped);
  EXPECT_FLOAT_EQ(backend.Time(voice), 0.0f);
}

TEST(NullAudioBackend, LoopingWrapsAndStopRewinds) {
  NullAudioBackend backend;
  const auto voice = backend.AcquireVoice();
  backend.SetClip(voice, audio_test::MakeClip("half second", 0.5f));
  backend.SetLooping(voice, true);
  backend.SetTime(voice, 0.4f);
  backend.Play(voice);
  // 0.4 + 0.2 = 0.6 runs 0.1 past the end of the 0.5 s clip, and a looping voice carries that on
  // from the start.
  backend.Update(0.2f);
  EXPECT_EQ(backend.State(voice), AudioVoiceState::Playing);
  EXPECT_NEAR(backend.Time(voice), 0.1f, 1e-5);

  backend.Stop(voice);
  EXPECT_EQ(backend.State(voice), AudioVoiceState::Stopped);
  EXPECT_FLOAT_EQ(backend.Time(voice), 0.0f);
  backend.SetTime(voice, 9.0f);
  EXPECT_FLOAT_EQ(backend.Time(voice), 0.5f);  // limited to the clip
}

TEST(NullAudioBackend, GlobalPauseFreezesEveryVoice) {
  NullAudioBackend backend;
  const auto voice = backend.AcquireVoice();
  backend.SetClip(voice, audio_test::MakeClip("clip", 1.0f));
  backend.Play(voice);
  backend.SetPaused(true);
  backend.Update(0.5f);
  EXPECT_TRUE(backend.paused());
  // A global pause holds the clock but not the voice's own state, so callers still see Playing.
  EXPECT_EQ(backend.State(voice), AudioVoiceState::Playing);
  EXPECT_FLOAT_EQ(backend.Time(voice), 0.0f);
  backend.SetPaused(false);
  backend.Update(0.5f);
  EXPECT_FLOAT_EQ(backend.Time(voice), 0.5f);
}

TEST(NullAudioBackend, IgnoresVoicesItDidNotHandOut) {
  NullAudioBackend backend(2);
  // Nothing has been acquired here, so setters and release must do nothing for these ids, and
  // queries must answer Stopped and 0.
  for (const engine::AudioVoiceId bad : {kNoAudioVoice, engine::AudioVoiceId{2}, engine::AudioVoiceId{99}}) {
    backend.SetClip(bad, audio_test::MakeClip("clip", 1.0f));
    backend.Play(bad);
    backend.SetGain(bad, 0.5f);
    backend.ReleaseVoice(bad);
    EXPECT_EQ(backend.State(bad), AudioVoiceState::Stopped);
    EXPECT_FLOAT_EQ(backend.Time(bad), 0.0f);
  }
  EXPECT_EQ(backend.AcquiredCount(), 0u);
  EXPECT_TRUE(backend.PlayingVoices().empty());
}
