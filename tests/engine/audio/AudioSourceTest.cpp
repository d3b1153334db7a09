/*
 * Drives audio sources through a fixture with a fake device and checks what reaches its voices.
 * Tests create a source, set its public fields, call Play, PlayOneShot, Pause or Stop, and step
 * time with engine.Frame. Play passes the settings on at once, while later changes to fields reach
 * the voice with the next frame, which also collects finished voices. The main clip and the
 * one-shots draw on the same limited pool of voices, so many tests end by counting how many are
 * still acquired.
 */
#include <gtest/gtest.h>

#include <limits>

#include "AudioFixture.h"
#include "engine/core/Log.h"

using engine::AudioSource;
using engine::AudioVoiceState;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class AudioSourceTest : public audio_test::AudioFixture {};

}  // namespace

TEST_F(AudioSourceTest, PlayStartsAVoiceWithTheSourceSettings) {
  AudioSource* source = MakeSource("horn", second);
  source->volume = 0.5f;
  source->pitch = 1.5f;
  source->loop = true;
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  const auto* voice = VoiceOf(second);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->state, AudioVoiceState::Playing);
  // Read with no frame in between, so Play itself must have set gain, pitch and looping.
  EXPECT_FLOAT_EQ(voice->gain, 0.5f);
  EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
  EXPECT_TRUE(voice->looping);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ClipWithoutLoopEndsAndGivesItsVoiceBack) {
  AudioSource* source = MakeSource("bell", second);
  source->Play();
  engine.Frame(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-5);
  // 0.5 + 0.6 seconds passes the end of the one-second clip. The same frame must notice that and
  // release the voice, and the time goes back to 0.
  engine.Frame(0.6f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(device->AcquiredCount(), 0u);
}

TEST_F(AudioSourceTest, LoopPlaysOnPastTheEnd) {
  AudioSource* source = MakeSource("engine", second);
  source->loop = true;
  source->Play();
  for (int i = 0; i < 5; ++i) engine.Frame(0.25f);
  EXPECT_TRUE(source->isPlaying());
  // Five frames of 0.25 make 1.25 seconds, which wraps to 0.25 in a clip of one second.
  EXPECT_NEAR(source->time(), 0.25f, 1e-5);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginningOnTheSameVoice) {
  AudioSource* source = MakeSource("horn", second);
  source->Play();
  engine.Frame(0.4f);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  // A restart must reuse the voice it already holds; taking a second one would leave the first
  // playing on.
  EXPECT_EQ(device->AcquiredCount(), 1u);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndUnPauseGoesOn) {
  AudioSource* source = MakeSource("horn", second);
  source->Play();
  engine.Frame(0.3f);
  source->Pause();
  // A paused source does not count as playing, yet it keeps its voice and position. The half
  // second below is therefore not added: 0.3 + 0.2 gives 0.5 at the end.
  EXPECT_FALSE(source->isPlaying());
  engine.Frame(0.5f);
  EXPECT_NEAR(source->time(), 0.3f, 1e-5);
  EXPECT_EQ(VoiceOf(second)->state, AudioVoiceState::Paused);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  engine.Frame(0.2f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot) {
  AudioSource* source = MakeSource("ui", second);
  source->loop = true;
  source->Play();
  source->PlayOneShot(blip);
  source->PlayOneShot(blip);
  // One voice for the main clip and one for each one-shot.
  ASSERT_EQ(device->AcquiredCount(), 3u);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_EQ(device->AcquiredCount(), 0u);
  engine.Frame(0.1f);  // nothing left to refresh
  EXPECT_EQ(device->AcquiredCount(), 0u);
}

TEST_F(AudioSourceTest, SettingsChangedBetweenFramesReachTheVoice) {
  struct Case {
    float volume, pitch;
    float gain, voicePitch;
  };
  // Volume is limited to 0 to 1 and pitch to 0.01 to 3. Zero and negative pitch both end at 0.01,
  // so a clip never stands still or runs backwards.
  const Case cases[] = {
      {0.25f, 2.3f, 0.25f, 2.3f}, {1.5f, 5.0f, 1.0f, 3.0f}, {-1.0f, 0.0f, 0.0f, 0.01f}, {0.8f, -2.0f, 0.8f, 0.01f}};
  AudioSource* source = MakeSource("engine", second);
  source->loop = true;
  source->Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    source->volume = c.volume;
    source->pitch = c.pitch;
    engine.Frame(0.01f);
    EXPECT_FLOAT_EQ(VoiceOf(second)->gain, c.gain);
    EXPECT_FLOAT_EQ(VoiceOf(second)->pitch, c.voicePitch);
    EXPECT_EQ(source->pitch, c.pitch);  // the field keeps what was set
  }
}

TEST_F(AudioSourceTest, MuteSilencesButTimeRunsOn) {
  AudioSource* source = MakeSource("engine", second);
  source->mute = true;
  source->Play();
  // Mute works through the gain, not by pausing, so the clip is at the right place when it is
  // heard again.
  EXPECT_FLOAT_EQ(VoiceOf(second)->gain, 0.0f);
  engine.Frame(0.5f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-5);
  source->mute = false;
  engine.Frame(0.1f);
  EXPECT_FLOAT_EQ(VoiceOf(second)->gain, 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutCuttingTheMainClip) {
  AudioSource* source = MakeSource("turbo", second);
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  engine.Frame(0.1f);
  // The scale multiplies the source volume: 0.5 * 0.5 gives a gain of 0.25, and the second
  // one-shot with its default scale gives 0.5.
  source->PlayOneShot(blip, 0.5f);
  engine.Frame(0.1f);
  source->PlayOneShot(blip);
  EXPECT_EQ(VoicesWith(blip), 2u);
  EXPECT_EQ(source->oneShotCount(), 2u);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-5);  // the main clip went on undisturbed

  std::vector<float> gains;
  for (const auto* v : device->PlayingVoices())
    if (v->clip == blip) gains.push_back(v->gain);
  // Compared in order, so this also expects the earlier one-shot to be listed first.
  EXPECT_EQ(gains, (std::vector<float>{0.25f, 0.5f}));

  // By now the first one-shot has run for 0.3 seconds and the second for 0.2; the length of the
  // blip lies between the two.
  engine.Frame(0.2f);  // the first one-shot is over, the second not yet
  EXPECT_EQ(source->oneShotCount(), 1u);
  engine.Frame(0.1f);
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_EQ(device->AcquiredCount(), 1u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotNeedsNoClipOnTheSourceAndWarnsWithoutOne) {
  AudioSource* source = MakeSource("button", nullptr);
  source->PlayOneShot(blip);
  EXPECT_EQ(source->oneShotCount(), 1u);
  // isPlaying speaks for the main clip only; one-shots are seen through oneShotCount.
  EXPECT_FALSE(source->isPlaying());

  LogCapture log;
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot was called without a clip on \"button\""));
  // The count stays at one: the refused call adds nothing and leaves the running one-shot alone.
  EXPECT_EQ(source->oneShotCount(), 1u);
}

TEST_F(AudioSourceTest, FullPoolGivesUpTheOldestOneShotButNeverAMainClip) {
  AudioSource* music = MakeSource("music", second);
  music->loop = true;
  music->Play();
  AudioSource* ui = MakeSource("ui", nullptr);
  // Fills the pool next to the music. Scales rise from 0.1 in steps of 0.1, so each one-shot can
  // be told by its gain and the oldest is the one at 0.1.
  for (std::size_t i = 0; i < kVoices - 1; ++i) ui->PlayOneShot(blip, 0.1f * static_cast<float>(i + 1));
  ASSERT_EQ(device->AcquiredCount(), kVoices);

  auto late = audio_test::MakeClip("late", 0.5f);
  ui->PlayOneShot(late);
  EXPECT_EQ(device->AcquiredCount(), kVoices);
  EXPECT_TRUE(music->isPlaying());
  // Seven blips were playing in the pool of eight; one gave up its voice to the late clip and six
  // remain.
  EXPECT_EQ(VoicesWith(blip), kVoices - 2);
  EXPECT_EQ(VoicesWith(late), 1u);
  for (const auto* v : device->PlayingVoices()) EXPECT_NE(v->gain, 0.1f) << "the oldest one-shot should be gone";

  // With every voice held by a main clip there is nothing to take: the newcomer stays silent, once logged.
  ui->Stop();
  std::vector<AudioSource*> mains;
  // The music still holds one voice, so seven more looping sources fill the pool.
  for (std::size_t i = 1; i < kVoices; ++i) {
    mains.push_back(MakeSource("loop" + std::to_string(i), second));
    mains.back()->loop = true;
    mains.back()->Play();
  }
  LogCapture log;
  AudioSource* extra = MakeSource("extra", second);
  extra->Play();
  extra->PlayOneShot(blip);
  EXPECT_FALSE(extra->isPlaying());
  EXPECT_EQ(extra->oneShotCount(), 0u);
  // Play and PlayOneShot were both refused, but the log gets a single warning, so a full pool
  // cannot flood it frame after frame.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "All 8 audio voices are busy: \"extra\" stays silent"));
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
  engine::GameObject* object = engine::GameObject::Create("jukebox");
  // The object is made inactive first so that clip and loop are set before the source is enabled.
  // On an active object, play on awake would come before there was a clip.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = second;
  source->loop = true;
  EXPECT_TRUE(source->playOnAwake);
  EXPECT_FALSE(source->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());

  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device->AcquiredCount(), 0u);

  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play was called on the disabled audio source of \"jukebox\""));

  // Must be cleared before enabling again, because that is the moment the flag is looked at.
  source->playOnAwake = false;
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectFreesItsVoices) {
  AudioSource* source = MakeSource("car", second);
  source->loop = true;
  source->Play();
  // Both kinds of voice are in use, and the destroyed object has to hand back the two of them.
  source->PlayOneShot(blip);
  engine::Object::Destroy(&source->gameObject());
  engine.Frame(0.01f);
  EXPECT_EQ(device->AcquiredCount(), 0u);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemPlayDoesNothing) {
  engine::Engine bare;  // current engine now, with no audio installed
  auto* source = engine::GameObject::Create("quiet")->AddComponent<AudioSource>();
  source->clip = second;
  source->Play();
  source->PlayOneShot(blip);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
  // The fixture's device still exists, but the sources belong to the bare engine and must not
  // reach it.
  EXPECT_EQ(device->AcquiredCount(), 0u);
}

TEST_F(AudioSourceTest, NotANumberNeverReachesTheVoice) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AudioSource* source = MakeSource("engine", second);
  source->loop = true;
  source->Play();
  engine.Frame(0.25f);
  source->volume = nan;
  source->pitch = nan;
  source->spatialBlend = nan;
  // Calls the audio system directly to hand it the broken frame time. Comparisons with NaN are
  // false, so an ordinary clamp would let it through; it has to be caught explicitly.
  audio->Update(nan);
  const auto* voice = VoiceOf(second);
  // Each setting has its own fallback: volume becomes silence, pitch the normal speed, and the
  // blend leaves the voice centred.
  EXPECT_FLOAT_EQ(voice->gain, 0.0f);
  EXPECT_FLOAT_EQ(voice->pitch, 1.0f);
  EXPECT_FLOAT_EQ(voice->x, 0.0f);
  EXPECT_NEAR(source->time(), 0.25f, 1e-5);  // a broken frame time does not move the clip
}
