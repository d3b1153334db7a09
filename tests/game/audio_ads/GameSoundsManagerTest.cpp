// The run's one sound manager: later copies leave, play by tag, volumes by type kept across runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../settings/SettingsFixture.h"
#include "audio_ads/AudioMuter.h"
#include "audio_ads/GameSoundsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using GameAudio::GameSoundsManager;
using Types = GameSoundsManager::AudioTypes;

namespace {

// Builds sound managers around generated clips and checks them through their tags, the state of
// their sources and the mixer's exposed effects volume. MakeManager assembles the whole object
// before it wakes, and a frame is then run before the manager is used. The volumes are static
// members, so they outlive a manager and its engine; the test of saved volumes has to reset them
// by hand between its two runs.
std::shared_ptr<engine::AudioClip> Clip(const char* name) {
  return std::make_shared<engine::AudioClip>(name, 1, 1000, std::vector<std::int16_t>(500, 1000));
}

// A manager with one music "menu" and two sounds "click" and "coins", built as a scene builds it:
// the sources (and the mixer, when given) are there before the manager wakes.
GameSoundsManager* MakeManager(const char* name = "Sounds", std::shared_ptr<engine::AudioMixer> mixer = nullptr) {
  engine::Engine::Current().BeginDeferActivation();
  engine::GameObject* root = engine::GameObject::Create(name);
  auto* manager = root->AddComponent<GameSoundsManager>();
  manager->audioMixer = std::move(mixer);
  // Only the first entry spells out std::pair. It fixes the element type of the list, and the bare
  // braces after it convert to that type.
  for (auto [tag, type] : {std::pair{"menu", Types::Music}, {"click", Types::Sound}, {"coins", Types::Sound}}) {
    auto* source = engine::GameObject::Create(tag, &root->transform())->AddComponent<engine::AudioSource>();
    source->clip = Clip(tag);
    // The sources stay silent until a test plays them, so playing states and one-shot counts come
    // from the test's own calls.
    source->playOnAwake = false;
    manager->sounds.push_back({tag, type, source});
  }
  engine::Engine::Current().EndDeferActivation();
  return manager;
}

class GameSoundsManagerTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    engine::AudioSystem::Install(engine, std::make_unique<engine::NullAudioBackend>(8));
    engine::SceneManager::Register("sounds_a", [](engine::Scene&) {});
  }
  // The tag must be one the manager holds: GetSound returns null for an unknown tag, and the
  // result is used unchecked.
  float VolumeOf(GameSoundsManager* m, const char* tag) { return m->GetSound(tag)->sound->volume; }
};

TEST_F(GameSoundsManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneChanges) {
  GameSoundsManager* first = MakeManager("First");
  engine.RunFrames(1);
  GameSoundsManager* second = MakeManager("Second");
  const engine::Ref<GameSoundsManager> secondRef(second);
  EXPECT_FALSE(second->gameObject().activeSelf());  // silenced before it could play
  // Waking only deactivates the second manager. Its object is still readable above and is gone
  // after this frame.
  engine.RunFrames(1);
  EXPECT_EQ(secondRef, nullptr);
  const engine::Ref<GameSoundsManager> firstRef(first);
  engine.scenes().LoadScene("sounds_a");
  engine.RunFrames(2);
  ASSERT_NE(firstRef, nullptr);
  EXPECT_EQ(GameSoundsManager::instance(), first);
}

TEST_F(GameSoundsManagerTest, UnknownTagLogsTheLiteralLineAndPlaysOfOneTagOverlap) {
  GameSoundsManager* manager = MakeManager();
  engine.RunFrames(1);
  engine::LogCapture log;
  manager->PlaySound("horn");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The tag \"horn\" do not exist."));
  EXPECT_EQ(manager->GetSound("Click"), nullptr);  // ordinal: case matters

  manager->PlaySound("click");
  manager->PlaySound("click");
  // The second play does not cut off the first, so two one-shots are counted; a single StopSound
  // then ends both.
  EXPECT_EQ(manager->GetSound("click")->sound->oneShotCount(), 2u);
  manager->StopSound("click");
  EXPECT_EQ(manager->GetSound("click")->sound->oneShotCount(), 0u);
}

// The game's mixer, whose effects group the sounds the manager does not hold play through.
std::shared_ptr<engine::AudioMixer> EffectsMixer() {
  auto loaded = engine::AudioMixer::FromJsonText(
      R"({"master": {"name": "Master", "children": [{"name": "Effects"}]}, "exposed": {"EffectsVolume": "Effects"}})", "Game");
  // ASSERT cannot be used in a function that returns a value, so a failed parse is reported here
  // and the null mixer is caught by the caller's ASSERT_TRUE.
  EXPECT_TRUE(loaded.mixer) << loaded.error;
  return loaded.mixer;
}

TEST_F(GameSoundsManagerTest, AVolumeAppliesToItsTypeOnlyAndComesBackAtTheNextLaunch) {
  // Declared before both engines, so the folder and its preferences file outlast the first run and
  // are there for the second.
  test::TempFolder folder("sounds");
  const auto mixer = EffectsMixer();
  ASSERT_TRUE(mixer);
  {
    // This engine plays the part of one launch. It is destroyed at the end of the block, before
    // the second one opens the same file.
    engine::Engine run;
    auto prefs = std::make_shared<engine::PreferenceStore>(engine::PreferenceStore::Open(folder / "prefs.sqlite"));
    run.SetService<engine::PreferenceStore>(prefs);
    GameSoundsManager* manager = MakeManager("Sounds", mixer);
    run.RunFrames(1);
    EXPECT_FLOAT_EQ(GameSoundsManager::musicsVolume, 1.0f);  // a fresh install plays at full volume
    // The mixer works in decibels, where 0 dB is full volume.
    EXPECT_FLOAT_EQ(*mixer->GetFloat("EffectsVolume"), 0.0f);
    manager->SetVolume(Types::Music, 0.3f);
    EXPECT_FLOAT_EQ(*mixer->GetFloat("EffectsVolume"), 0.0f) << "the music leaves the effects alone";
    manager->SetVolume(Types::Sound, 0.6f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, "menu"), 0.3f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, "click"), 0.6f);
    EXPECT_FLOAT_EQ(VolumeOf(manager, "coins"), 0.6f);
    // The linear 0.6 becomes 20 * log10(0.6), about -4.4 dB, on the mixer, while the sources above
    // keep the linear value.
    EXPECT_FLOAT_EQ(*mixer->GetFloat("EffectsVolume"), engine::LinearToDecibels(0.6f));
  }
  // Without this reset the statics would still hold 0.3 and 0.6, and the checks below would pass
  // even if nothing had been read from the file.
  GameSoundsManager::musicsVolume = GameSoundsManager::soundsVolume = 1.0f;  // a new process
  // Both runs share the mixer object, so its value is cleared too; the second manager has to set
  // it again from the saved volume.
  mixer->ClearFloat("EffectsVolume");
  engine::Engine run;
  auto prefs = std::make_shared<engine::PreferenceStore>(engine::PreferenceStore::Open(folder / "prefs.sqlite"));
  run.SetService<engine::PreferenceStore>(prefs);
  GameSoundsManager* manager = MakeManager("Sounds", mixer);
  run.RunFrames(1);
  EXPECT_FLOAT_EQ(GameSoundsManager::musicsVolume, 0.3f);
  EXPECT_FLOAT_EQ(GameSoundsManager::soundsVolume, 0.6f);
  EXPECT_FLOAT_EQ(VolumeOf(manager, "menu"), 0.3f);
  EXPECT_FLOAT_EQ(VolumeOf(manager, "coins"), 0.6f);
  EXPECT_FLOAT_EQ(*mixer->GetFloat("EffectsVolume"), engine::LinearToDecibels(0.6f));
}

TEST_F(GameSoundsManagerTest, PauseAndResumeSkipDestroyedSources) {
  GameSoundsManager* manager = MakeManager();
  engine.RunFrames(1);
  manager->GetSound("menu")->sound->Play();
  // Only the source's object is destroyed. The manager's entry for "click" remains, so pausing and
  // resuming must pass over it and still reach "menu".
  engine::Object::Destroy(&manager->GetSound("click")->sound->gameObject());
  engine.RunFrames(1);
  manager->PauseSounds();
  EXPECT_FALSE(manager->GetSound("menu")->sound->isPlaying());
  manager->ResumeSounds();
  EXPECT_TRUE(manager->GetSound("menu")->sound->isPlaying());
}

// Needs no fixture or frames: the mixer is advanced by hand.
TEST(AudioMuterTest, MutesAndUnmutesThroughTheSnapshots) {
  auto loaded = engine::AudioMixer::FromJsonText(
      R"({"master": {"name": "Master"}, "snapshots": [{"name": "Muted", "volumesDb": {"Master": -80}},
          {"name": "Normal", "volumesDb": {"Master": 0}}], "startSnapshot": "Normal"})",
      "Main");
  ASSERT_TRUE(loaded.mixer) << loaded.error;
  engine::Engine run;
  auto* muter = engine::GameObject::Create("Muter")->AddComponent<GameAudio::AudioMuter>();
  muter->_audioMixer = loaded.mixer;
  muter->_muteSnapshot = loaded.mixer->FindSnapshot("Muted");
  muter->_unmuteSnapshot = loaded.mixer->FindSnapshot("Normal");
  muter->MuteAudio(true);
  // Advancing by the full transition time completes the blend, so the volume can be compared with
  // the snapshot's exact -80 dB. Group 0 is the master, the only group in this mixer.
  loaded.mixer->Advance(GameAudio::AudioMuter::kTransitionSeconds);
  EXPECT_FLOAT_EQ(loaded.mixer->GroupVolumeDecibels(0), -80.0f);
  muter->MuteAudio(false);
  loaded.mixer->Advance(GameAudio::AudioMuter::kTransitionSeconds);
  EXPECT_FLOAT_EQ(loaded.mixer->GroupVolumeDecibels(0), 0.0f);
}

}  // namespace
