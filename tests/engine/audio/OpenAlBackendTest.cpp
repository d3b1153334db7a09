#include <gtest/gtest.h>

#include <cstdlib>

#include "TestClips.h"
#include "engine/audio/AudioBackend.h"

using engine::AudioBackend;
using engine::AudioVoiceState;

namespace {

// OpenAL Soft's own silent output driver: the real backend runs, no sound device is needed.
std::unique_ptr<AudioBackend> OpenSilentDevice(std::size_t voices) {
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
  backend->SetTime(voice, 2.0f);
  EXPECT_NEAR(backend->Time(voice), 2.0f, 0.01f);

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
  EXPECT_EQ(backend->AcquireVoice(), voice);
  backend->Update(0.016f);
}
