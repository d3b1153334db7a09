// The front end's scene files build cleanly (every key read, every path found) and carry what the
// flow needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSetup.h"
#include "audio_ads/GameSoundsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/setup/EngineSetup.h"
#include "settings/SetLanguageMenu.h"
#include "ui/LanguageButton.h"
#include "ui/MoneyGUI.h"
#include "ui/SceneButton.h"
#include "ui/SceneLoader.h"

namespace {

// Starts the whole game with its interface, silent and with an in-memory store, and leaves the
// choice of scene to the test.
class FrontEndScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.ui = true;
    setup.store = engine::StoreChoice::InMemory;
    setup.audio = engine::AudioChoice::Silent;
    game::SetUpGame(engine, std::move(setup));
    engine.SetService(std::make_shared<engine::ScreenSleep>());
  }
  engine::LogCapture log;  // first, so it sees the engine's whole life
  engine::Engine engine;
};

// Loads the scenes one after another in a single engine, so each one must also replace the one
// before it cleanly.
TEST_F(FrontEndScenesTest, EachSceneBuildsWithoutWarnings) {
  struct Case {
    const char* scene;
    int sceneButtons;
    int languageButtons;
    bool money;
  };
  // Columns: scene, scene buttons, language buttons, money display. The main menu, for example,
  // must hold three scene buttons, no language button and a money display.
  const Case cases[] = {{"boot", 0, 0, false},
                        {"language_selection", 0, 3, false},
                        {"scene_loader", 0, 0, false},
                        {"main_menu", 3, 0, true},
                        {"placeholder", 1, 0, false},
                        {"vehicle_selection", 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Drops what start-up and earlier scenes logged, so a warning is charged to the scene that
    // caused it.
    log.Clear();
    GameUI::SceneLoader::sceneName = "main_menu";  // where the loader scene would go
    engine.scenes().LoadScene(c.scene);
    EXPECT_EQ(engine.scenes().activeSceneName(), c.scene);
    EXPECT_EQ(engine.FindObjectsOfType<GameUI::SceneButton>().size(), static_cast<std::size_t>(c.sceneButtons));
    EXPECT_EQ(engine.FindObjectsOfType<GameUI::LanguageButton>().size(), static_cast<std::size_t>(c.languageButtons));
    EXPECT_EQ(engine.FindObjectOfType<GameUI::MoneyGUI>() != nullptr, c.money);
    // Comes after the counts, since a frame may already lead on to another scene. The log is read
    // afterwards and so covers both the load and the first frame.
    engine.RunFrames(1);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
  }
}

// The manager made by the boot scene must survive the change to the main menu and keep its music
// playing.
TEST_F(FrontEndScenesTest, TheMenusPlayTheMenuMusicFromOneManager) {
  engine.scenes().LoadScene("boot");
  engine.RunFrames(2);
  GameAudio::GameSoundsManager* manager = GameAudio::GameSoundsManager::instance();
  ASSERT_NE(manager, nullptr);
  // Asserted because the last line reads through this sound.
  ASSERT_NE(manager->GetSound("music_menu"), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_NE(manager->GetSound("button_click_" + std::to_string(i)), nullptr);
  EXPECT_NE(manager->GetSound("coins_collect"), nullptr);
  engine.scenes().LoadScene("main_menu");  // carries its own copy, which leaves
  engine.RunFrames(2);
  EXPECT_EQ(engine.FindObjectsOfType<GameAudio::GameSoundsManager>().size(), 1u);
  // One manager left is not enough: it must be the first one, as the newcomer surviving instead
  // would also give a count of one.
  EXPECT_EQ(GameAudio::GameSoundsManager::instance(), manager);
  EXPECT_TRUE(manager->GetSound("music_menu")->sound->isPlaying());
}

}  // namespace
