// The options screen on the real main menu: volume sliders that never go below their floor and
// whose values come back after a restart, the language switch reloading the screen, and quit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSetup.h"
#include "TempFolder.h"
#include "audio_ads/GameSoundsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Text.h"
#include "settings/Language.h"
#include "ui/OptionsMenu.h"

using GameAudio::GameSoundsManager;
using GameUI::OptionsMenu;

namespace {

// One launch of the game on a data folder that outlives it, at the main menu.
struct Launch {
  explicit Launch(const std::filesystem::path& dataDir) {
    // These are static and would carry over from one Launch to the next in the same test program.
    // Resetting them means that volumes seen after a restart come from the data folder and not
    // from memory.
    GameSoundsManager::musicsVolume = GameSoundsManager::soundsVolume = 1.0f;  // a new process
    engine::EngineSetup setup;
    setup.ui = true;
    setup.store = engine::StoreChoice::DataFolder;
    setup.dataDir = dataDir;
    setup.audio = engine::AudioChoice::Silent;
    game::SetUpGame(engine, std::move(setup));
    engine.SetService(std::make_shared<engine::ScreenSleep>());
    engine.scenes().LoadScene("main_menu");
    // The menu is looked up only after these frames, once the requested scene has been built.
    engine.RunFrames(2);
  }
  // Searches anew on each call and may give null, so callers check the result. A pointer from
  // before a scene reload must not be used afterwards; ask again instead.
  OptionsMenu* options() const { return engine.FindObjectOfType<OptionsMenu>(); }
  engine::Engine engine;
};

class OptionsMenuTest : public ::testing::Test {
 protected:
  // Belongs to the fixture, so it outlives each Launch inside a test, and a new one is made for
  // every test.
  test::TempFolder folder{"options"};
};

TEST_F(OptionsMenuTest, TheSlidersStopAtTheirFloorAndTheVolumesComeBackAfterARestart) {
  {
    // The inner block destroys this engine before the second one starts, as closing the game
    // would. Whatever the second launch finds must have reached the folder by then.
    Launch first(folder.path());
    OptionsMenu* options = first.options();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->musicVolumeSlider, nullptr);
    ASSERT_NE(options->soundsVolumeSlider, nullptr);
    for (engine::Slider* s : {options->musicVolumeSlider.get(), options->soundsVolumeSlider.get()}) {
      EXPECT_FLOAT_EQ(s->minValue(), OptionsMenu::kDefaultMinVolume);
      EXPECT_FLOAT_EQ(s->value(), 1.0f);  // a fresh install plays at full volume
    }
    // 0.05 lies under the floor and is raised to 0.2, while 0.55 on the next line is in range and
    // passes unchanged.
    options->musicVolumeSlider->SetValue(0.05f);
    options->soundsVolumeSlider->SetValue(0.55f);
    EXPECT_FLOAT_EQ(GameSoundsManager::musicsVolume, 0.2f);
    EXPECT_FLOAT_EQ(GameSoundsManager::soundsVolume, 0.55f);
  }
  Launch second(folder.path());
  OptionsMenu* options = second.options();
  ASSERT_NE(options, nullptr);
  EXPECT_FLOAT_EQ(options->musicVolumeSlider->value(), 0.2f);
  EXPECT_FLOAT_EQ(options->soundsVolumeSlider->value(), 0.55f);
  // Looks at the menu music itself, since a slider showing 0.2 would not prove that the restored
  // volume reached the sound.
  EXPECT_FLOAT_EQ(GameSoundsManager::instance()->GetSound("music_menu")->sound->volume, 0.2f);
}

TEST_F(OptionsMenuTest, ALanguageButtonSwitchesTheLanguageAndReloadsTheScreenWithTheOptionsOpen) {
  Launch launch(folder.path());
  // Sets a known starting language, so that arriving at Spanish is a real change.
  GameSettings::Language::SetLanguage("english");
  OptionsMenu* options = launch.options();
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(options->languageButtons.size(), 3u);
  options->openButton->Press();
  EXPECT_TRUE(options->menuRoot->activeSelf());
  // A Ref compares equal to null once its object is destroyed. The raw `options` pointer would be
  // left dangling by the reload and could not be used for that check.
  const engine::Ref<OptionsMenu> before(options);
  options->languageButtons[2]->Press();
  launch.engine.RunFrames(2);
  EXPECT_EQ(before, nullptr);  // the screen was built again
  EXPECT_EQ(launch.engine.scenes().activeSceneName(), "main_menu");
  EXPECT_EQ(GameSettings::Language::currentLanguage(), "spanish");
  EXPECT_EQ(launch.engine.FindService<engine::PreferenceStore>()->GetString("language"), "spanish");
  OptionsMenu* again = launch.options();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->menuRoot->activeSelf());
  // Exactly one mark may be lit: entries 0 and 1 must be off and entry 2, the pressed button's
  // index, on.
  for (std::size_t l = 0; l < again->languageMarks.size(); ++l) EXPECT_EQ(again->languageMarks[l]->activeSelf(), l == 2);
  bool translated = false;
  for (engine::Text* t : launch.engine.FindObjectsOfType<engine::Text>())
    translated = translated || t->text() == GameSettings::Language::GetString("quit_game").value_or("?");
  EXPECT_TRUE(translated);
  // Pins the Spanish words, because the search above compares the screen with whatever the table
  // returns and would also pass if both were still English.
  EXPECT_EQ(GameSettings::Language::GetString("quit_game"), "Salir del juego");
}

TEST_F(OptionsMenuTest, AnUnknownLanguageChangesNothingAndQuitEndsTheGame) {
  Launch launch(folder.path());
  GameSettings::Language::SetLanguage("english");
  OptionsMenu* options = launch.options();
  ASSERT_NE(options, nullptr);
  engine::LogCapture log;
  const engine::Ref<OptionsMenu> ref(options);
  // With three languages the valid indices are 0 to 2, so 3 is the first one past the end.
  options->SetLanguage(3);
  launch.engine.RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OptionsMenu: there is no language 3."));
  EXPECT_EQ(GameSettings::Language::currentLanguage(), "english");
  // The same menu object is still alive after a frame, so the refused index did not reload the
  // scene.
  EXPECT_NE(ref, nullptr);
  EXPECT_FALSE(launch.engine.quitRequested());
  options->openButton->Press();
  options->quitButton->Press();
  EXPECT_TRUE(launch.engine.quitRequested());
}

}  // namespace
