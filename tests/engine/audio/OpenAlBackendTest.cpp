/*
 * Runs the OpenAL backend on a silent driver, first through direct voice calls and then underneath
 * a whole engine with an AudioSource. The first test checks the pool, the state changes and how a
 * global pause mixes with a voice's own pause. The second drives a source through ten frames of
 * changing settings and expects nothing in the log at Warning or Error level. Both are skipped
 * when no device can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestClips.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using engine::AudioBackend;
using engine::AudioVoiceState;

namespace {

// OpenAL Soft's own silent output driver: the real backend runs, no sound device is needed.
std::unique_ptr<AudioBackend> OpenSilentDevice(std::size_t voices) {
  // Must be set before the device is opened, because OpenAL Soft reads it while choosing its
  // driver. The last argument replaces a value already in the environment, and the setting stays
  // for the rest of the process.
  setenv("ALSOFT_DRIVERS", "null", 1);
  return AudioBackend::OpenDevice(voices);
}

}  // namespace

TEST(OpenAlBackend, DrivesVoicesOnTheSilentDriver) {
  auto backend = OpenSilentDevice(4);
  if (!backend) {
    GTEST_SKIP() << "this OpenAL Soft build has no null output driver";
  }
  EXPECT_EQ(backend->Name(), "OpenAL Soft");
  ASSERT_EQ(backend->VoiceCount(), 4u);
  std::vector<engine::AudioVoiceId> voices;
  for (int i = 0; i < 4; ++i) {
    voices.push_back(backend->AcquireVoice());
  }
  EXPECT_EQ(backend->AcquireVoice(), engine::kNoAudioVoice);

  const auto voice = voices[0];
  backend->Play(voice);
  EXPECT_EQ(backend->State(voice), AudioVoiceState::Stopped);  // no clip yet

  // 5 s at 8000 Hz in stereo is 40000 frames, or 80000 samples. The length and the looping keep
  // the voice from ending by itself while its state is checked.
  backend->SetClip(voice, audio_test::MakeClip("long loop", 5.0f, 8000, 2));
  backend->SetLooping(voice, true);
  backend->SetGain(voice, 2.0f);
  backend->SetPitch(voice, 0.5f);
  backend->SetPosition(voice, 3.0f, 1.0f, 10.0f);
  backend->SetTime(voice, 1.5f);
  backend->Play(voice);
  EXPECT_EQ(backend->State(voice), AudioVoiceState::Playing);

  backend->Pause(voice);
  EXPECT_EQ(backend->State(voice), AudioVoiceState::Paused);
  // A seek on a paused voice has to be readable at once, without playing first. The 0.01 s
  // tolerance is 80 frames at this rate.
  backend->SetTime(voice, 2.0f);
  EXPECT_NEAR(backend->Time(voice), 2.0f, 0.01f);

  // The global pause comes before the second voice is played, so its Play arrives while everything
  // is held.
  backend->SetPaused(true);
  const auto second = voices[1];
  backend->SetClip(second, audio_test::MakeClip("other", 5.0f, 8000));
  backend->SetLooping(second, true);
  backend->Play(second);
  EXPECT_EQ(backend->State(second), AudioVoiceState::Playing);  // held, but playing as far as callers know
  backend->SetPaused(false);
  EXPECT_EQ(backend->State(second), AudioVoiceState::Playing);
  EXPECT_EQ(backend->State(voice), AudioVoiceState::Paused);  // a voice paused on its own stays paused

  backend->Stop(second);
  EXPECT_EQ(backend->State(second), AudioVoiceState::Stopped);
  backend->ReleaseVoice(voice);
  EXPECT_EQ(backend->State(voice), AudioVoiceState::Stopped);
  // The other three voices are still taken, so the released one is the only one the pool can give.
  EXPECT_EQ(backend->AcquireVoice(), voice);
  backend->Update(0.016f);
}

TEST(OpenAlBackend, RunsTheAudioSystemWithoutDeviceErrors) {
  auto backend = OpenSilentDevice(engine::AudioSystem::kDefaultVoiceCount);
  if (!backend) {
    GTEST_SKIP() << "this OpenAL Soft build has no null output driver";
  }
  // Capturing begins before the system is installed, so messages from the installation count as
  // well.
  engine::LogCapture log;
  engine::Engine engine;
  // The backend is handed over to the audio system; from here the test reaches its voices only
  // through the source.
  engine::AudioSystem::Install(engine, std::move(backend));
  auto* source = engine::GameObject::Create("car")->AddComponent<engine::AudioSource>();
  source->clip = audio_test::MakeClip("engine", 5.0f, 8000);
  source->loop = true;
  source->spatialBlend = 1.0f;
  source->Play();
  for (int i = 0; i < 10; ++i) {
    source->pitch = 0.2f * static_cast<float>(i);  // 0 included: the voice gets the lowest pitch
    source->volume = 0.1f * static_cast<float>(i);
    source->transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    // A 0.05 s clip is longer than one frame of about 0.017 s, so one-shots can overlap each other
    // and the looping clip.
    source->PlayOneShot(audio_test::MakeClip("pop", 0.05f, 8000));
    engine.Frame(1.0f / 60.0f);
  }
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  engine.Frame(1.0f / 60.0f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
