// The pending-file writer: atomic writes on pause and quit, one writer across scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "SettingsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "settings/GameSaver.h"

using GameSettings::GameSaver;

namespace {

// Drives the pending-file writer through the engine's pause, quit and scene-load events and checks
// the result on disk. The tests queue bytes under a file name with AddFile, then let an engine
// notification or a direct WriteFiles call put them in the settings folder. The fixture installs
// its DataFolder override before it asks for the folder path, so that path points into a temporary
// folder. ReadFile reads a file back in binary mode, so that the bytes can be compared unchanged.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameSaverTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    auto dataFolder = std::make_shared<engine::DataFolder>();
    dataFolder->SetOverride(base / "data");
    engine.SetService<engine::DataFolder>(dataFolder);
    // Must come after SetService, because the path is taken from the DataFolder service and its
    // override.
    folder = GameSettings::Utils::settingsFolderPath();
    // Gives LoadScene("empty") a scene to load; the builder adds no objects, so whatever is found
    // afterwards survived the load.
    engine::SceneManager::Register("empty", [](engine::Scene&) {});
  }
  // Declared before base, since members are initialised in declaration order and base reads
  // tmp.path().
  const test::TempFolder tmp{"game_saver"};
  const std::filesystem::path base = tmp.path();
  std::filesystem::path folder;
};

TEST_F(GameSaverTest, TheSettingsFolderIsThePlatformsDataFolderAsItIs) {
  EXPECT_EQ(folder, base / "data");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(GameSaverTest, WritesEveryFileOnPauseResumeAndQuitReplacingOldOnes) {
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
  saver->AddFile("vehicle_hatch.veh", {'o', 'l', 'd'});
  // A second AddFile under the same name replaces the waiting bytes, so three calls leave two
  // entries.
  saver->AddFile("vehicle_hatch.veh", {'n', 'e', 'w'});
  saver->AddFile("vehicle_hatch.pfm", {1, 2, 3, 4});
  EXPECT_EQ(saver->files.size(), 2u);

  engine.NotifyApplicationPause(true);
  EXPECT_EQ(ReadFile(folder / "vehicle_hatch.veh"), "new");
  EXPECT_EQ(ReadFile(folder / "vehicle_hatch.pfm"), std::string("\1\2\3\4"));

  saver->AddFile("vehicle_hatch.veh", {'q'});
  engine.NotifyApplicationQuit();
  EXPECT_EQ(ReadFile(folder / "vehicle_hatch.veh"), "q");
  // Nothing but the two files: no temporary is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST_F(GameSaverTest, NamesThatWouldLeaveTheFolderAreRefused) {
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
  engine::LogCapture log;
  for (const char* bad : {"", "..", "../escape", "sub/file", "a\\b"}) saver->AddFile(bad, {1});
  EXPECT_TRUE(saver->files.empty());
  // One error for each of the five refused names, the empty one included.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
}

TEST_F(GameSaverTest, AWriteFailureEndsThePassWithAnError) {
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
  saver->AddFile("vehicle_a.veh", {1});
  std::filesystem::remove_all(folder);  // the folder vanished under the game
  const auto written = saver->WriteFiles();
  ASSERT_FALSE(written);
  // rfind with start position 0 can match only at the beginning, so this is a prefix check that
  // leaves the rest of the message open.
  EXPECT_EQ(written.Error().rfind("GameSaver: cannot write " + (folder / "vehicle_a.veh").string(), 0), 0u)
      << written.Error();
  engine::LogCapture log;
  engine.NotifyApplicationPause(true);  // pause has no caller to tell: it logs the failure
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].message, written.Error());
  // The failed entry is still queued after two failed passes, so its bytes are not lost.
  EXPECT_EQ(saver->files.size(), 1u);
}

TEST_F(GameSaverTest, OneWriterSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  auto* first = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
  EXPECT_EQ(GameSaver::instance(), first);
  engine.scenes().LoadScene("empty");
  EXPECT_EQ(GameSaver::instance(), first);

  auto* secondObject = engine::GameObject::Create("Saver");
  secondObject->AddComponent<GameSaver>();
  // The second copy is counted only after a frame has run, which gives it time to remove itself.
  engine.RunFrames(1);
  EXPECT_EQ(engine.FindObjectsOfType<GameSaver>().size(), 1u);
  EXPECT_EQ(GameSaver::instance(), first);
}

}  // namespace
