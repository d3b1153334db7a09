// The scene flow: the boot's hand-over on the first and later launches, the loader scene on the
// way to every target, the timed change and the screen time-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../settings/SettingsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/setup/EngineSetup.h"
#include "engine/platform/ScreenSleep.h"
#include "settings/SetLanguageMenu.h"
#include "ui/LoadSceneInSeconds.h"
#include "ui/LoadSceneIsSeconds2.h"
#include "ui/SceneLoader.h"
#include "ui/ScreenNeverSleep.h"

using GameUI::SceneLoader;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every scene the tests visit, each recording that it was built; "boot" holds the boot's component,
// "scene_loader" the loader and "timed" a timed change to the tuning scene.
std::vector<std::string>& Visits() {
  static std::vector<std::string> visits;
  return visits;
}

void RegisterScenes() {
  for (const char* name : {"main_menu", "language_selection", "tuning_scene", "scene_01", "multiplayer_lobby",
                           "vehicle_selection", SceneLoader::kPlaceholderScene}) {
    engine::SceneManager::Register(name, [name](engine::Scene& s) {
      Visits().push_back(name);
      s.CreateGameObject("Root");
    });
  }
  engine::SceneManager::Register("boot", [](engine::Scene& s) {
    Visits().push_back("boot");
    s.CreateGameObject("Boot")->AddComponent<GameUI::LoadSceneInSeconds>();
  });
  engine::SceneManager::Register(SceneLoader::kLoaderScene, [](engine::Scene& s) {
    Visits().push_back(SceneLoader::kLoaderScene);
    s.CreateGameObject("Loader")->AddComponent<SceneLoader>();
  });
  engine::SceneManager::Register("timed", [](engine::Scene& s) {
    Visits().push_back("timed");
    auto* timed = s.CreateGameObject("Timed")->AddComponent<GameUI::LoadSceneIsSeconds2>();
    timed->m_sceneName = "tuning_scene";
    timed->m_seconds = 2.0f;
  });
}

class SceneFlowTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    RegisterScenes();
    Visits().clear();
  }
  /// Frames until the active scene is `name` or `seconds` have passed; the seconds it took.
  static float RunUntil(engine::Engine& e, const std::string& name, float seconds) {
    float t = 0.0f;
    while (t < seconds && e.scenes().activeSceneName() != name) {
      e.Frame(kFrame);
      t += kFrame;
    }
    return t;
  }
};

TEST_F(SceneFlowTest, FirstLaunchChoosesALanguageAndLaterLaunchesGoStraightToTheMainMenu) {
  test::TempFolder folder("flow");
  // A launch of the game on the data folder: its preference store is the store file there.
  const auto launch = [&](engine::Engine& e) {
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::DataFolder;
    setup.dataDir = folder.path();
    game::SetUpGame(e, std::move(setup));
    RegisterScenes();
    Visits().clear();
    e.scenes().LoadScene("boot");
  };
  {
    engine::Engine first;
    launch(first);
    const float shown = RunUntil(first, "language_selection", 3.0f);
    EXPECT_EQ(first.scenes().activeSceneName(), "language_selection");
    EXPECT_GE(shown, 1.0f);  // the boot screen stays at least its second
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<GameSettings::SetLanguageMenu>();
    menu->SetLanguage(1);
    RunUntil(first, "main_menu", 1.0f);
    EXPECT_EQ(Visits(), (std::vector<std::string>{"boot", "language_selection", SceneLoader::kLoaderScene, "main_menu"}));
  }
  engine::Engine second;
  launch(second);
  RunUntil(second, "main_menu", 3.0f);
  EXPECT_EQ(Visits(), (std::vector<std::string>{"boot", "main_menu"}));
}

TEST_F(SceneFlowTest, EveryLoadPassesTheLoaderSceneAndAMissingSceneShowsThePlaceholder) {
  struct Case {
    std::string target;
    std::string lands;
  };
  const Case cases[] = {{"main_menu", "main_menu"},         {"tuning_scene", "tuning_scene"},
                        {"scene_01", "scene_01"},           {"multiplayer_lobby", "multiplayer_lobby"},
                        {"vehicle_selection", "vehicle_selection"}, {"garage", SceneLoader::kPlaceholderScene}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    engine.scenes().LoadScene("main_menu");
    Visits().clear();
    SceneLoader::LoadScene(c.target);
    RunUntil(engine, c.lands, 1.0f);
    EXPECT_EQ(Visits(), (std::vector<std::string>{SceneLoader::kLoaderScene, c.lands}));
    EXPECT_EQ(SceneLoader::sceneName, c.target);
  }
}

TEST_F(SceneFlowTest, ATimedChangeWaitsItsSecondsThenGoesThroughTheLoader) {
  engine.scenes().LoadScene("timed");
  Visits().clear();
  const float took = RunUntil(engine, "tuning_scene", 4.0f);
  EXPECT_GE(took, 2.0f);
  EXPECT_LT(took, 2.5f);
  EXPECT_EQ(Visits(), (std::vector<std::string>{SceneLoader::kLoaderScene, "tuning_scene"}));
}

TEST_F(SceneFlowTest, ScreenNeverSleepTurnsTheTimeOutOffAndWorksWithoutTheService) {
  engine::GameObject::Create("Awake")->AddComponent<GameUI::ScreenNeverSleep>();
  engine::LogCapture log;
  engine.RunFrames(1);  // no service: a warning, nothing else
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  auto sleep = std::make_shared<engine::ScreenSleep>();
  engine.SetService<engine::ScreenSleep>(sleep);
  engine::GameObject::Create("Awake")->AddComponent<GameUI::ScreenNeverSleep>();
  engine.RunFrames(1);
  EXPECT_EQ(sleep->timeout(), engine::SleepTimeout::NeverSleep);
}

}  // namespace
