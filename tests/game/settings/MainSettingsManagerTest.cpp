// Reading the settings asset from its document: bad values are logged and lose nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SettingsFixture.h"
#include "engine/core/Log.h"

namespace {

// Loads the settings asset from a JSON document in a temporary folder and checks that a bad value
// costs only itself. The game types are registered and the resource root is set before instance()
// is called, because that call does the loading. The log capture is opened before it too, so that
// it holds the warnings checked further down.
TEST(MainSettingsManagerTest, BadValuesAreLoggedAndTheRestIsRead) {
  game::RegisterGameTypes();
  const test::TempFolder tmp("settings_manager");
  const std::filesystem::path& dir = tmp.path();
  std::filesystem::create_directories(dir / "Game Settings");
  std::ofstream(dir / "Game Settings" / "red.bytes", std::ios::binary) << "abc";
  std::ofstream(dir / "Game Settings" / "MainSettingsManager.json") << R"({
    "type": "MainSettingsManager", "startMoney": 1500,
    "cars": [
      {"tag": "hatch", "startReleased": true, "price": "free",
       "defaultTunings": ["Game Settings/red", "Game Settings/missing", 7]},
      {"price": 900}],
    "maps": [{"sceneName": "scene_01", "image": "UI/Maps/desert"}],
    "gameplay": {"betIncreaseStep": 0, "maxBet": 3000, "gearShift": {"niceEndPoint": 0.97}}})";

  engine::Engine engine;
  engine.resources().SetRoot(dir);
  engine::LogCapture log;
  auto asset = GameSettingsInternal::MainSettingsManager::instance();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->startMoney, 1500);
  ASSERT_EQ(asset->cars.size(), 2u);
  EXPECT_EQ(asset->cars[0].price, 0);  // not an integer: default kept
  // Of the three listed tunings one is left: "red" finds red.bytes without naming its extension,
  // "missing" has no file, and 7 is not a path.
  ASSERT_EQ(asset->cars[0].defaultTunings.size(), 1u);
  EXPECT_EQ(asset->cars[0].defaultTunings[0], (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Game Settings/missing"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "tag"));  // the second car has none
  EXPECT_EQ(asset->cars[1].price, 900);
  ASSERT_EQ(asset->maps.size(), 1u);
  EXPECT_EQ(asset->maps[0].image, "UI/Maps/desert");
  // A step of 0 is refused with a warning and the default 100 stays, while maxBet next to it is
  // read normally.
  EXPECT_EQ(asset->gameplay.betIncreaseStep, 100);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "betIncreaseStep"));
  EXPECT_EQ(asset->gameplay.maxBet, 3000);
  EXPECT_FLOAT_EQ(asset->gameplay.gearShift.niceEndPoint, 0.97f);
  // Absent from the document, so the default stays although its neighbour niceEndPoint was
  // replaced.
  EXPECT_FLOAT_EQ(asset->gameplay.gearShift.goodStartPoint, 0.8f);

  // The same asset is served until the resources drop it.
  EXPECT_EQ(GameSettingsInternal::MainSettingsManager::instance(), asset);
}

}  // namespace
