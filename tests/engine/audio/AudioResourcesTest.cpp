/*
 * Checks that clips, mixers, and a mixer's groups and snapshots can be loaded by path, and that an
 * audio source fills its fields from JSON through the same loader. The fixture writes a small
 * assets folder to disk for each test and points the engine's resources at it. Each test then
 * loads from there and compares shared pointers, which shows whether two loads gave the same
 * object. Failed loads give an empty pointer, so the tests read the captured log to learn the
 * reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "TempFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioMixerGroup;
using engine::AudioMixerSnapshot;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A throw-away assets folder with a few sound files and a mixer.
class AudioResourcesTest : public audio_test::AudioFixture {
 protected:
  // The members tmp and root are initialised before this body runs, so the folder path is ready
  // for the writes below.
  AudioResourcesTest() {
    engine::RegisterAudioTypes();
    std::filesystem::create_directories(root / "Sounds");
    std::filesystem::create_directories(root / "Mixers");
    using audio_test::Bytes;
    // 800 samples of two bytes each at 8000 Hz make a clip of 0.1 seconds.
    Write("Sounds/beep.wav", audio_test::Wav(1, 1, 8000, 16, Bytes(800 * 2)));
    Write("Sounds/engine_v8.ogg", audio_test::OggTone(1, 22050, 0.2f, 110.0f));
    // No RIFF or OggS mark at the start, so the file exists and can be read but matches neither
    // format.
    Bytes junk(64, std::byte{0x33});
    Write("Sounds/broken.wav", junk);
    // The unknown field "surprise" is there to draw a warning without stopping the load.
    WriteText("Mixers/Main.json",
              R"({"type": "AudioMixer", "master": {"children": [{"name": "Music"}, {"name": "Sounds"}]},
                  "snapshots": [{"name": "Muted", "volumesDb": {"Master": -80}}], "surprise": 1})");
    engine.resources().SetRoot(root);
  }
  void Write(const std::string& path, const audio_test::Bytes& bytes) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends. The stream
    // closes on return, so the file is complete before it is loaded.
    std::ofstream out(root / path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

  // Must stay declared above root, which is initialised from it; members are built in order of
  // declaration.
  const test::TempFolder tmp{"audio_assets"};
  const std::filesystem::path root = tmp.path();
};

}  // namespace

TEST_F(AudioResourcesTest, ClipsLoadByPathFromWavOrOggOnceAndShared) {
  auto beep = engine.resources().Load<AudioClip>("Sounds/beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_FLOAT_EQ(beep->length(), 0.1f);
  // Equal shared pointers mean the second load returned the clip already in memory, not a second
  // decoding of the file.
  EXPECT_EQ(engine.resources().Load<AudioClip>("Sounds/beep"), beep);

  auto engineSound = engine.resources().Load<AudioClip>("Sounds/engine_v8");
  ASSERT_TRUE(engineSound);
  EXPECT_EQ(engineSound->frequency(), 22050);
}

TEST_F(AudioResourcesTest, MissingOrBrokenClipsAreLoggedAndGiveNone) {
  // Capture has to begin before the loads, since they report while they run.
  LogCapture log;
  EXPECT_FALSE(engine.resources().Load<AudioClip>("Sounds/nothing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip not found: Sounds/nothing"));
  EXPECT_FALSE(engine.resources().Load<AudioClip>("Sounds/broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip \"Sounds/broken\" is neither WAV nor Ogg Vorbis"));
}

TEST_F(AudioResourcesTest, MixerGroupsAndSnapshotsLoadByPath) {
  LogCapture log;
  auto mixer = engine.resources().Load<AudioMixer>("Mixers/Main");
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->name(), "Main");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio mixer \"Mixers/Main\": skipping unknown field \"surprise\""));

  // The part before # names the mixer and the part after it the group or snapshot inside.
  auto music = engine.resources().Load<AudioMixerGroup>("Mixers/Main#Music");
  ASSERT_TRUE(music);
  // The group must belong to the mixer loaded above. A second copy would have its own volumes, and
  // snapshots applied to one would not be heard in the other.
  EXPECT_EQ(&music->audioMixer(), mixer.get());
  auto muted = engine.resources().Load<AudioMixerSnapshot>("Mixers/Main#Muted");
  ASSERT_TRUE(muted);
  muted->TransitionTo(0.0f);
  // The snapshot names only Master; Music falls silent through its parent. With a length of zero
  // no frame is needed.
  EXPECT_FLOAT_EQ(music->gain(), 0.0f);

  EXPECT_FALSE(engine.resources().Load<AudioMixerGroup>("Mixers/Main#Drums"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio mixer \"Mixers/Main\" has no group \"Drums\""));
  // Without a # there is no telling which mixer is meant, so the load is refused with a hint on
  // the form.
  EXPECT_FALSE(engine.resources().Load<AudioMixerSnapshot>("Mixers/Muted"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio mixer snapshot \"Mixers/Muted\" must be given as Mixer#Name"));
}

TEST_F(AudioResourcesTest, SourceReadsItsFieldsFromTemplateData) {
  auto component = engine::TypeRegistry::MakeComponent("AudioSource");
  // A plain pointer into the component, which stays owned by the variable above and must outlive
  // its use.
  auto* source = dynamic_cast<engine::AudioSource*>(component.get());
  ASSERT_NE(source, nullptr);
  // Whole numbers such as 1, 3 and 30 must be accepted for float fields as well.
  const auto data = nlohmann::json::parse(R"({"clip": "Sounds/beep", "volume": 0.4, "pitch": 1.2, "loop": true,
      "playOnAwake": false, "mute": true, "spatialBlend": 1, "minDistance": 3, "maxDistance": 30,
      "outputAudioMixerGroup": "Mixers/Main#Sounds"})");
  // Carries the resources through which the clip and group paths in the data are turned into
  // objects.
  const engine::ReadContext context{"Cars/test.json", nullptr, &engine.resources()};
  source->Deserialize(engine::FieldReader(data, context, "AudioSource"));
  EXPECT_EQ(source->clip, engine.resources().Load<AudioClip>("Sounds/beep"));
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1.2f);
  EXPECT_TRUE(source->loop);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_TRUE(source->mute);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(source->minDistance, 3.0f);
  EXPECT_FLOAT_EQ(source->maxDistance, 30.0f);
  ASSERT_TRUE(source->outputAudioMixerGroup);
  EXPECT_EQ(source->outputAudioMixerGroup->name(), "Sounds");
  EXPECT_TRUE(engine::TypeRegistry::MakeComponent("AudioListener"));
}
