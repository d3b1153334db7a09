/*
 * Builds mixers from JSON text and checks the group tree, the gain worked out from it, snapshot
 * fades and exposed parameters, then the decibel conversions beneath them. Most tests load one
 * shared description, start a snapshot, push time forward by hand with Advance and read a group's
 * volume back in decibels. No engine or audio device takes part, so fades move only by the seconds
 * a test passes in. Two tests feed in bad data: one expects a usable mixer plus warnings, the
 * other no mixer and an error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

using engine::AudioMixer;

namespace {

// Volumes come in both forms, decibels and linear factors, and Sounds and Enemy give none, which
// must read as 0 dB. Each snapshot leaves some groups unnamed on purpose, as later tests check
// what those groups get.
constexpr const char* kMixer = R"({
  "master": { "name": "Master", "volumeDb": -6, "children": [
    { "name": "Music", "volume": 0.5 },
    { "name": "Sounds", "children": [ { "name": "Player", "volumeDb": -20 }, { "name": "Enemy" } ] }
  ] },
  "snapshots": [
    { "name": "Normal", "volumesDb": { "Master": 0 } },
    { "name": "Muted", "volumesDb": { "Master": -80 } },
    { "name": "Quiet", "volumes": { "Music": 0.1, "Sounds": 0.0 }, "volumesDb": { "Master": -10 } }
  ],
  "exposed": { "MusicVolume": "Music", "SoundsVolume": "Sounds" }
})";

std::shared_ptr<AudioMixer> Load(const char* text = kMixer) {
  auto result = AudioMixer::FromJsonText(text, "Mixers/Main");
  EXPECT_TRUE(result.mixer) << result.error;
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
  return result.mixer;
}

float Db(const std::shared_ptr<AudioMixer>& mixer, const char* group) {
  // The group must exist, because the result of FindGroup is dereferenced unchecked.
  return mixer->FindGroup(group)->volumeDecibels();
}

}  // namespace

TEST(AudioMixer, BuildsTheGroupTreeFromData) {
  const auto mixer = Load();
  ASSERT_EQ(mixer->groupCount(), 5u);
  const auto master = mixer->masterGroup();
  EXPECT_EQ(master->name(), "Master");
  EXPECT_EQ(master->parent(), nullptr);
  ASSERT_EQ(master->children().size(), 2u);
  EXPECT_EQ(master->children()[1]->name(), "Sounds");
  EXPECT_EQ(mixer->FindGroup("Enemy")->parent()->name(), "Sounds");
  // Compares addresses: the group has to refer to the very mixer that owns it, not to an equal
  // one.
  EXPECT_EQ(&mixer->FindGroup("Enemy")->audioMixer(), mixer.get());
  EXPECT_EQ(mixer->FindGroup("enemy"), nullptr);  // names are exact
  EXPECT_FLOAT_EQ(Db(mixer, "Music"), engine::LinearToDecibels(0.5f));
}

TEST(AudioMixer, GroupGainIsTheProductUpTheChain) {
  const auto mixer = Load();
  // -6 dB is a factor of about 0.501. Music then comes to 0.251 and Player to 0.050, since its -20
  // dB is a factor of 0.1 and Sounds between them adds a factor of 1.
  const float master = std::pow(10.0f, -6.0f / 20.0f);
  EXPECT_NEAR(mixer->FindGroup("Master")->gain(), master, 1e-6);
  EXPECT_NEAR(mixer->FindGroup("Music")->gain(), master * 0.5f, 1e-6);
  EXPECT_NEAR(mixer->FindGroup("Player")->gain(), master * 0.1f, 1e-6);
  EXPECT_NEAR(mixer->FindGroup("Enemy")->gain(), master, 1e-6);
}

TEST(AudioMixer, SnapshotTransitionMovesLinearlyInDecibelsOverRealTime) {
  const auto mixer = Load();
  mixer->FindSnapshot("Normal")->TransitionTo(0.0f);
  EXPECT_FLOAT_EQ(Db(mixer, "Master"), 0.0f);
  EXPECT_FALSE(mixer->transitioning());

  // The fade covers 80 dB in 2 seconds, so 1 second gives -40 dB and 1.5 seconds give -60 dB.
  mixer->FindSnapshot("Muted")->TransitionTo(2.0f);
  EXPECT_FLOAT_EQ(Db(mixer, "Master"), 0.0f);  // nothing moves before time passes
  mixer->Advance(1.0f);
  EXPECT_FLOAT_EQ(Db(mixer, "Master"), -40.0f);
  EXPECT_TRUE(mixer->transitioning());
  mixer->Advance(0.5f);
  EXPECT_FLOAT_EQ(Db(mixer, "Master"), -60.0f);
  mixer->Advance(5.0f);  // overshooting lands exactly on the snapshot
  EXPECT_FLOAT_EQ(Db(mixer, "Master"), -80.0f);
  // At the floor the gain is exactly zero, not the 0.0001 that the formula would give for -80 dB.
  EXPECT_FLOAT_EQ(mixer->masterGroup()->gain(), 0.0f);
  EXPECT_FALSE(mixer->transitioning());
}

TEST(AudioMixer, NewTransitionStartsFromWhereTheLastOneGot) {
  const auto mixer = Load();
  mixer->FindSnapshot("Muted")->TransitionTo(0.0f);
  mixer->FindSnapshot("Normal")->TransitionTo(1.0f);
  // A quarter of the way from -80 to 0 dB is -60 dB, the level at which the next transition
  // interrupts this one.
  mixer->Advance(0.25f);
  ASSERT_FLOAT_EQ(Db(mixer, "Master"), -60.0f);

  mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);  // -60 -> -10, Music 0.5 -> 0.1, Sounds 0 dB -> silent
  mixer->Advance(0.5f);
  EXPECT_FLOAT_EQ(Db(mixer, "Master"), -35.0f);
  // Halfway is the mean of the two decibel values, about -13 dB, not the mean of the linear
  // factors 0.5 and 0.1.
  const float music = (engine::LinearToDecibels(0.5f) + engine::LinearToDecibels(0.1f)) / 2.0f;
  EXPECT_FLOAT_EQ(Db(mixer, "Music"), music);
  EXPECT_FLOAT_EQ(Db(mixer, "Sounds"), -40.0f);
  mixer->Advance(0.5f);
  EXPECT_FLOAT_EQ(Db(mixer, "Sounds"), -80.0f);
  // Player's own volume is still -20 dB; it falls silent because its parent Sounds did.
  EXPECT_FLOAT_EQ(mixer->FindGroup("Player")->gain(), 0.0f);
}

TEST(AudioMixer, SnapshotGivesUnnamedGroupsTheirTreeVolume) {
  const auto mixer = Load();
  mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
  // Quiet has changed Music and Sounds, and Normal names only Master. Both must return to the
  // volumes of the loaded tree instead of staying where Quiet left them.
  mixer->FindSnapshot("Normal")->TransitionTo(0.0f);
  EXPECT_FLOAT_EQ(Db(mixer, "Player"), -20.0f);
  EXPECT_FLOAT_EQ(Db(mixer, "Sounds"), 0.0f);
  EXPECT_FLOAT_EQ(Db(mixer, "Music"), engine::LinearToDecibels(0.5f));
}

TEST(AudioMixer, StartSnapshotSetsTheFirstValues) {
  // The master here has no name and gets "Master" by default. The start snapshot applies during
  // loading, so no Advance is needed before reading Music.
  const auto result = AudioMixer::FromJsonText(
      R"({"master": {"children": [{"name": "Music"}]}, "startSnapshot": "Off",
            "snapshots": [{"name": "Off", "volumes": {"Music": 0}}]})",
      "m");
  ASSERT_TRUE(result.mixer) << result.error;
  EXPECT_EQ(result.mixer->masterGroup()->name(), "Master");
  EXPECT_FLOAT_EQ(result.mixer->FindGroup("Music")->volumeDecibels(), engine::kSilentDecibels);
}

TEST(AudioMixer, ExposedParameterOverridesSnapshotsUntilCleared) {
  const auto mixer = Load();
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -12.0f));
  EXPECT_EQ(mixer->GetFloat("MusicVolume"), -12.0f);
  // The fade runs to its end while the override holds Music at -12 dB. Clearing the override
  // therefore shows the snapshot's final 0.1 at once, without a new transition.
  mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
  mixer->Advance(1.0f);
  EXPECT_FLOAT_EQ(Db(mixer, "Music"), -12.0f);  // the snapshot no longer drives it
  EXPECT_FLOAT_EQ(Db(mixer, "Master"), -10.0f);

  EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
  EXPECT_FLOAT_EQ(Db(mixer, "Music"), engine::LinearToDecibels(0.1f));

  EXPECT_TRUE(mixer->SetFloat("SoundsVolume", 500.0f));
  // Values set from outside are limited to the top of the range, and GetFloat returns the limited
  // value, not 500.
  EXPECT_EQ(mixer->GetFloat("SoundsVolume"), engine::kMaxDecibels);
  EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("Nope").has_value());
  EXPECT_FALSE(mixer->ClearFloat("Nope"));
}

TEST(AudioMixer, SkipsWhatItDoesNotUnderstandWithAWarning) {
  const auto result = AudioMixer::FromJsonText(
      R"({"master": {"name": "Master", "colour": 3, "children": [
               {"name": "Music", "volume": "loud"}, {"name": "Music"}, {"volumeDb": 1}, 7]},
            "snapshots": [{"name": "A", "volumesDb": {"Ghost": 0, "Music": -3}}, {"name": "A"}, {"volumes": {}}],
            "exposed": {"P": "Ghost", "Q": 4, "MusicVolume": "Music"},
            "startSnapshot": "Missing",
            "extra": true})",
      "Mixers/Odd");
  ASSERT_TRUE(result.mixer) << result.error;
  // In the tree: colour, the "loud" volume, the second Music, the nameless group and the 7. In the
  // snapshots: Ghost, the second A and the nameless one. Then P, Q, the start snapshot and extra,
  // twelve in all.
  EXPECT_EQ(result.warnings.size(), 12u);
  for (const std::string& w : result.warnings) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(w.rfind("Audio mixer \"Mixers/Odd\": skipping ", 0), 0u) << w;
  }
  // Master and the first Music remain. Music's unreadable volume costs it only that field, leaving
  // it at 0 dB.
  EXPECT_EQ(result.mixer->groupCount(), 2u);
  EXPECT_FLOAT_EQ(result.mixer->FindGroup("Music")->volumeDecibels(), 0.0f);
  result.mixer->FindSnapshot("A")->TransitionTo(0.0f);
  EXPECT_FLOAT_EQ(result.mixer->FindGroup("Music")->volumeDecibels(), -3.0f);
  EXPECT_TRUE(result.mixer->GetFloat("MusicVolume").has_value());
  EXPECT_FALSE(result.mixer->GetFloat("P").has_value());
}

TEST(AudioMixer, RejectsDataThatCannotMakeAMixer) {
  std::string deep = R"({"master": )";
  // One level more than the limit. Names differ at each level so that a duplicate name cannot be
  // what goes wrong.
  for (int i = 0; i < AudioMixer::kMaxDepth + 1; ++i) {
    deep += R"({"name": "g)" + std::to_string(i) + R"(", "children": [)";
  }
  deep += "{}";
  // Closes every level opened above, which keeps the text valid JSON and leaves depth as the
  // reason for refusal.
  for (int i = 0; i < AudioMixer::kMaxDepth + 1; ++i) {
    deep += "]}";
  }
  deep += "}";
  std::string wide = R"({"master": {"children": [)";
  // kMaxGroups children and the master itself make one group too many.
  for (std::size_t i = 0; i < AudioMixer::kMaxGroups; ++i) {
    wide += (i ? "," : "") + std::string(R"({"name": "g)") + std::to_string(i) + "\"}";
  }
  wide += "]}}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "{ master"},
      {"not an object", "[1, 2]"},
      {"no master", R"({"snapshots": []})"},
      {"master not an object", R"({"master": "Master"})"},
      {"too deep", deep},
      {"too many groups", wide},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    const auto result = AudioMixer::FromJsonText(text, "Mixers/Bad");
    EXPECT_FALSE(result.mixer);
    EXPECT_EQ(result.error.rfind("Audio mixer \"Mixers/Bad\": ", 0), 0u) << result.error;
  }
}

TEST(Decibels, ConvertsBothWaysWithSilenceAtTheFloor) {
  EXPECT_FLOAT_EQ(engine::DecibelsToLinear(0.0f), 1.0f);
  EXPECT_NEAR(engine::DecibelsToLinear(-6.0206f), 0.5f, 1e-5);
  EXPECT_EQ(engine::DecibelsToLinear(-80.0f), 0.0f);
  EXPECT_EQ(engine::DecibelsToLinear(-200.0f), 0.0f);
  // The upper limit is 20 dB, a factor of 10. It holds in the other direction too: 1e6 would be
  // 120 dB and comes back as 20.
  EXPECT_FLOAT_EQ(engine::DecibelsToLinear(100.0f), 10.0f);
  EXPECT_EQ(engine::LinearToDecibels(0.0f), -80.0f);
  // A negative factor has no logarithm, so it counts as silence like zero.
  EXPECT_EQ(engine::LinearToDecibels(-1.0f), -80.0f);
  EXPECT_FLOAT_EQ(engine::LinearToDecibels(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(engine::LinearToDecibels(1e6f), 20.0f);
}
