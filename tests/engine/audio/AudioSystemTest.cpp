/*
 * Checks how the audio system combines source, mixer, listener and distance into the gain and
 * offset of each voice. Tests set up sources and a mixer, step the engine one frame and look at
 * the voices of the fixture's device. In that frame the mixer's fade moves on first and the voices
 * are refreshed after it, so they already carry the new levels. Listener volume and pause are
 * static and apply to every source at once. The last test installs a default system on an engine
 * without a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;
using engine::Vector3;

namespace {

// Player lies two levels below Master, so its chain has three factors: 1 * 0.501 * 0.5.
constexpr const char* kMixer = R"({
  "master": { "name": "Master", "children": [
    { "name": "Music", "volume": 0.5 },
    { "name": "Sounds", "volumeDb": -6, "children": [ { "name": "Player", "volume": 0.5 } ] } ] },
  "snapshots": [ { "name": "Normal", "volumesDb": { "Master": 0 } },
                 { "name": "Muted", "volumesDb": { "Master": -80 } } ]
})";

class AudioSystemTest : public audio_test::AudioFixture {
 protected:
  // Built anew for each test, as the fixture is, so a fade in one test cannot affect the next.
  std::shared_ptr<AudioMixer> mixer = AudioMixer::FromJsonText(kMixer, "Mixers/Main").mixer;
};

}  // namespace

TEST_F(AudioSystemTest, VoiceGainIsSourceTimesGroupChainTimesListener) {
  AudioSource* source = MakeSource("car", second);
  source->volume = 0.8f;
  source->outputAudioMixerGroup = mixer->FindGroup("Player");
  AudioListener::SetVolume(0.5f);
  source->Play();
  // About 0.251. With source volume 0.8 and listener volume 0.5 the voice gets about 0.100, and
  // 0.200 once the listener is back at 1.
  const float chain = std::pow(10.0f, -6.0f / 20.0f) * 0.5f;
  EXPECT_NEAR(VoiceOf(second)->gain, 0.8f * chain * 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);

  AudioListener::SetVolume(3.0f);  // limited to 1
  engine.Frame(0.01f);
  EXPECT_NEAR(VoiceOf(second)->gain, 0.8f * chain, 1e-6);
}

// One frame pushes every voice: sources on different groups, and sources sharing one, each get
// their own group chain and distance, moved along with the snapshot fade of that frame.
TEST_F(AudioSystemTest, EveryVoiceOfAFrameGetsItsOwnGroupChainAndDistance) {
  struct Case {
    const char* group;  // none: straight to the listener
    float x;            // metres from the listener
  };
  const Case cases[] = {{"Music", 0.0f}, {"Player", 4.0f}, {"Sounds", 0.0f}, {"Player", 0.0f}, {nullptr, 8.0f}};
  std::vector<std::pair<AudioSource*, std::shared_ptr<engine::AudioClip>>> playing;
  for (const Case& c : cases) {
    // Voices are looked up by clip, so each source needs its own, even the two that share a group.
    auto clip = audio_test::MakeClip(c.group ? c.group : "none", 1.0f);
    AudioSource* source = MakeSource("s", clip);
    source->loop = true;
    if (c.group) source->outputAudioMixerGroup = mixer->FindGroup(c.group);
    // Only sources placed away from the listener are positional. No listener object exists here,
    // so distance is measured from the origin and x is the distance itself.
    source->spatialBlend = c.x > 0.0f ? 1.0f : 0.0f;
    source->minDistance = 1.0f;
    source->maxDistance = 10.0f;
    source->transform().SetPosition({c.x, 0.0f, 0.0f});
    source->Play();
    playing.emplace_back(source, clip);
  }
  mixer->FindSnapshot("Muted")->TransitionTo(1.0f);
  // A quarter of the fade takes Master to -20 dB, a factor of 0.1. Sounds then has about 0.050 and
  // Player 0.025; four metres away the roll-off 1 - 3/9 leaves about 0.017.
  engine.Frame(0.25f);
  for (const auto& [source, clip] : playing) {
    ASSERT_NE(VoiceOf(clip), nullptr);
    // SourceGain works the value out for this source alone, after the frame, so it must agree with
    // what the frame pushed to the voice.
    EXPECT_FLOAT_EQ(VoiceOf(clip)->gain, audio->SourceGain(*source)) << clip->name();
  }
  // The chains and distances differ, so a value shared between voices would have shown.
  EXPECT_GT(VoiceOf(playing[2].second)->gain, VoiceOf(playing[3].second)->gain);  // Sounds above Player
  EXPECT_GT(VoiceOf(playing[3].second)->gain, VoiceOf(playing[1].second)->gain);  // near above far
  EXPECT_GT(VoiceOf(playing[1].second)->gain, 0.0f);
}

TEST_F(AudioSystemTest, SnapshotFadesOnRealTimeEvenWithTheGameClockStopped) {
  AudioSource* source = MakeSource("music", second);
  source->loop = true;
  source->outputAudioMixerGroup = mixer->FindGroup("Music");
  source->Play();
  // Stops game time only. The seconds given to Frame are real time, and the fade has to follow
  // those.
  engine::Time::SetTimeScale(0.0f);

  mixer->FindSnapshot("Muted")->TransitionTo(1.0f);
  engine.Frame(0.5f);
  EXPECT_FLOAT_EQ(mixer->masterGroup()->volumeDecibels(), -40.0f);
  // Only Master fades, so Music keeps its own factor: 0.5 * 0.01 gives 0.005.
  EXPECT_NEAR(VoiceOf(second)->gain, 0.5f * engine::DecibelsToLinear(-40.0f), 1e-6);
  engine.Frame(0.5f);
  EXPECT_FLOAT_EQ(mixer->masterGroup()->volumeDecibels(), -80.0f);
  EXPECT_FLOAT_EQ(VoiceOf(second)->gain, 0.0f);
  EXPECT_TRUE(source->isPlaying());  // muted by the mix, still playing

  mixer->FindSnapshot("Normal")->TransitionTo(0.0f);
  // The snapshot is applied at once in the mixer, but the voice learns of it only when a frame
  // refreshes it.
  engine.Frame(0.01f);
  EXPECT_FLOAT_EQ(VoiceOf(second)->gain, 0.5f);
}

TEST_F(AudioSystemTest, MixerDroppedByEveryoneIsForgotten) {
  std::weak_ptr<AudioMixer> weak = mixer;
  mixer->FindSnapshot("Muted")->TransitionTo(1.0f);
  // Drops the last owner in the middle of a fade. The next frame must cope with the mixer being
  // gone, and nothing inside the system may have kept it alive.
  mixer.reset();
  engine.Frame(0.5f);
  EXPECT_TRUE(weak.expired());
}

TEST_F(AudioSystemTest, PositionalSourceFollowsItsObjectWithLinearRolloff) {
  auto* ears = engine::GameObject::Create("camera")->AddComponent<AudioListener>();
  ears->transform().SetPosition({10.0f, 0.0f, -10.0f});
  AudioSource* source = MakeSource("backfire", second);
  source->loop = true;
  source->spatialBlend = 1.0f;
  source->minDistance = 2.0f;
  source->maxDistance = 52.0f;
  // Roll-off is linear between the two distances: 1 - (10 - 2) / (52 - 2) gives 0.84.
  source->transform().SetPosition({10.0f, 0.0f, 0.0f});  // 10 away: 1 - 8/50
  source->Play();
  EXPECT_NEAR(VoiceOf(second)->gain, 0.84f, 1e-5);
  // Voices get the offset from the listener, not the world position: z is 0 - (-10) = 10.
  EXPECT_FLOAT_EQ(VoiceOf(second)->z, 10.0f);

  struct Case {
    Vector3 at;
    float blend;
    float gain;
    Vector3 offset;
  };
  // At 30 metres the full roll-off leaves 0.44. A blend of 0.5 goes half the way from 1 to that,
  // 0.72, but still passes the whole offset; only a blend of 0 centres the voice.
  const Case cases[] = {
      {{40.0f, 0.0f, -10.0f}, 1.0f, 1.0f - 28.0f / 50.0f, {30.0f, 0.0f, 0.0f}},
      {{11.0f, 0.0f, -10.0f}, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}},    // inside minDistance
      {{10.0f, 60.0f, -10.0f}, 1.0f, 0.0f, {0.0f, 60.0f, 0.0f}},  // beyond maxDistance
      {{40.0f, 0.0f, -10.0f}, 0.5f, 1.0f - 14.0f / 50.0f, {30.0f, 0.0f, 0.0f}},
      {{40.0f, 0.0f, -10.0f}, 0.0f, 1.0f, {0.0f, 0.0f, 0.0f}},  // 2D: centred, no roll-off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    source->transform().SetPosition(c.at);
    source->spatialBlend = c.blend;
    engine.Frame(0.01f);
    const auto* voice = VoiceOf(second);
    EXPECT_NEAR(voice->gain, c.gain, 1e-5);
    EXPECT_FLOAT_EQ(voice->x, c.offset.x);
    EXPECT_FLOAT_EQ(voice->y, c.offset.y);
    EXPECT_FLOAT_EQ(voice->z, c.offset.z);
  }

  // The listener moves too; with it gone, sources are heard from the origin.
  source->spatialBlend = 1.0f;
  source->transform().SetPosition({5.0f, 0.0f, 0.0f});
  ears->transform().SetPosition({0.0f, 0.0f, 0.0f});
  engine.Frame(0.01f);
  EXPECT_NEAR(VoiceOf(second)->gain, 1.0f - 3.0f / 50.0f, 1e-5);
  // A disabled listener no longer counts, so the offset is then the source's own position.
  ears->SetEnabled(false);
  source->transform().SetPosition({0.0f, 12.0f, 0.0f});
  engine.Frame(0.01f);
  EXPECT_FLOAT_EQ(VoiceOf(second)->y, 12.0f);
}

TEST_F(AudioSystemTest, ListenerPauseHoldsEverythingAndStartsNothingUntilReleased) {
  AudioSource* music = MakeSource("music", second);
  music->loop = true;
  music->Play();
  engine.Frame(0.2f);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  // The device is paused by the call itself, without waiting for a frame.
  EXPECT_TRUE(device->paused());
  music->PlayOneShot(blip);
  engine.Frame(1.0f);
  EXPECT_NEAR(music->time(), 0.2f, 1e-5);
  // Unlike Pause on a source, the listener's pause leaves isPlaying true, as the source itself was
  // not told to stop.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->oneShotCount(), 1u);  // waiting, not dropped

  AudioListener::SetPause(false);
  engine.Frame(0.3f);
  EXPECT_NEAR(music->time(), 0.5f, 1e-5);
  // The one-shot started its time only on release and has run out within these 0.3 seconds, while
  // the music goes on from 0.2 to 0.5.
  EXPECT_EQ(music->oneShotCount(), 0u);
}

TEST_F(AudioSystemTest, InstallDefaultAskedForNoDeviceUsesTheNullBackendQuietly) {
  // Capture starts before the system is installed, so a message written during the installation
  // would be seen.
  engine::LogCapture log;
  engine::Engine headless;
  engine::AudioSystem& system = engine::AudioSystem::InstallDefault(headless, false);
  EXPECT_EQ(system.backend().Name(), "null");
  EXPECT_EQ(system.backend().VoiceCount(), engine::AudioSystem::kDefaultVoiceCount);
  // Find goes through the current engine, which is the one created just above.
  EXPECT_EQ(engine::AudioSystem::Find(), &system);
  // Headless runs ask for no device on purpose: nothing to warn about.
  EXPECT_TRUE(log.lines().empty());
}
