// The tuning scene as shipped: it builds without a warning, puts the selected car braked on its
// stand in the camera's frame with its stored levels, opens on the performance tab, and its back
// control saves the car before leaving, or shows the failure and stays. Its colours tab switches
// between its two sub-panels, and the paint tab's grey groups switch the controls they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "GameSetup.h"
#include "TempFolder.h"
#include "cameras/TargetFocus.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "settings/Utils.h"
#include "tuning/CarSaver.h"
#include "tuning/TuningManager.h"
#include "tuning/menus/ColorsMenu.h"
#include "tuning/menus/PaintMenu.h"
#include "tuning/menus/PerformanceMenu.h"
#include "tuning/menus/TuningMenuManager.h"
#include "tuning/menus/TuningSceneManager.h"
#include "ui/RoundSlider.h"
#include "ui/SceneLoader.h"
#include "ui/SelectionBackground.h"
#include "ui/UIDeactivator.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"

using GameSettings::MainSettings;
using UI::Menus::TuningMenuManager;

namespace {

// Gives the chosen index of the first part whose tag equals `tag`, passing over null entries. A
// record without a part list and a tag that isn't found both give -1, so a check against a step
// such as 2 fails plainly in either case.
int StoredSelection(const CarSaver::CarData& data, std::string_view tag) {
  if (data.customParts)
    for (const auto& part : *data.customParts)
      if (part && part->tag.View() == tag) return part->selected;
  return -1;
}

// Gives each test its own engine, with an in-memory store and silent audio, on top of a temporary
// data folder. Tests prepare the selected car's entry first and call Open afterwards, because the
// car takes up its stored state while Open runs its frames.
class TuningSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.ui = true;
    setup.store = engine::StoreChoice::InMemory;
    setup.audio = engine::AudioChoice::Silent;
    // Has to be named before the next line, which moves the whole setup into the game.
    setup.dataDir = dataFolder.path();
    game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
    // The name is static and outlives the fixture; one left by an earlier test would look like a
    // scene change made by this one.
    GameUI::SceneLoader::sceneName.clear();
  }
  // Runs before the members are destroyed, so the static path is reset while the temporary folder
  // still exists.
  void TearDown() override { GameSettings::Utils::ResetSettingsFolderPath(); }

  // Loads the scene and looks up both managers afresh. A test that calls it twice must not keep
  // pointers from the first call, as the load replaces the scene they belonged to.
  void Open() {
    engine.scenes().LoadScene("tuning_scene");
    engine.RunFrames(3);  // the car's stored looks arrive on its second frame
    scene = engine.FindObjectOfType<TuningSceneManager>();
    menus = engine.FindObjectOfType<TuningMenuManager>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(menus, nullptr);
    ASSERT_TRUE(scene->car);
  }

  engine::LogCapture log;  // first, so it sees the engine's whole life
  // Declared ahead of the engine and so destroyed after it: the folder is still there while the
  // engine shuts down.
  const test::TempFolder dataFolder{"tuning_scene"};
  engine::Engine engine;
  TuningSceneManager* scene = nullptr;
  TuningMenuManager* menus = nullptr;
};

// Follows two stored levels from the entry to the car's TuningManager and on to the performance
// tab.
TEST_F(TuningSceneTest, TheSelectedCarStandsBrakedInTheFrameWithItsStoredLevels) {
  auto& entry = MainSettings::GetSelectedCar();
  auto levels = std::make_shared<CarSaver::CarPerformanceData>();
  levels->selectedMotor = 2;
  levels->selectedTire = 1;
  // Must come before Open; levels set after the car had read its entry would not show in the
  // checks below.
  entry.SetCarPerformanceData(levels);
  Open();
  // Covers engine start, scene load and the first frames, since the capture is older than the
  // engine. One line above Info fails the test and prints its own text.
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
  engine::GameObject& car = *scene->car;
  EXPECT_TRUE(car.GetComponent<Vehicles::Car::CarDriverBehavior>()->braking());
  auto* wheels = car.GetComponent<Vehicles::WheelsBehavior>();
  EXPECT_FALSE(wheels->skidParticle);  // a parked car makes no tyre smoke
  EXPECT_FALSE(wheels->skidSound);
  EXPECT_EQ(scene->cameraTargetFocus->target(), &car.transform());
  auto* tuning = car.GetComponent<TuningManager>();
  EXPECT_EQ(tuning->performance.selectedMotor, 2);
  EXPECT_EQ(tuning->performance.selectedTire, 1);
  // The scene opens on the performance tab, which read the applied levels.
  EXPECT_TRUE(menus->performanceMenu->activeSelf());
  EXPECT_FALSE(menus->partsMenu->activeSelf());
  EXPECT_FALSE(menus->colorsMenu->activeSelf());
  EXPECT_FALSE(menus->paintMenu->activeSelf());
  // Part 0 shows the motor level: the 2 stored above has passed through the car's TuningManager
  // into the menu's own list.
  EXPECT_EQ(scene->performanceMenu->performanceParts[0].selected, 2);
  // The open tab's button wears the normal colour and a closed tab's the disabled one; the parts
  // button stands in for the closed tabs.
  EXPECT_EQ(menus->performanceButton->color, menus->normalColor);
  EXPECT_EQ(menus->partsButton->color, menus->disabledColor);
}

// Runs a good save and then a blocked one in the same engine. Both must refresh the entry and
// write the performance file; they differ in whether the car's file appears and whether the scene
// is left at once.
TEST_F(TuningSceneTest, BackSavesBothFilesAndLeavesOrShowsTheFailureAndStays) {
  struct Case {
    bool blocked;  // a folder where the car's file must go makes the save fail
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.blocked ? "failed save" : "good save");
    auto& entry = MainSettings::GetSelectedCar();
    // The good round leaves its records in the entry. Without this reset the blocked round could
    // pass its null checks on old data.
    entry.SetCarData(nullptr);
    entry.SetCarPerformanceData(nullptr);
    GameUI::SceneLoader::sceneName.clear();
    Open();
    const std::filesystem::path veh = CarSaver::CarDataPath(entry.tag);
    const std::filesystem::path pfm = CarSaver::CarPerformanceDataPath(entry.tag);
    // Cleared after Open, so a file found later was written by Back. remove_all also accepts a
    // path that doesn't exist.
    std::filesystem::remove_all(veh);
    std::filesystem::remove_all(pfm);
    if (c.blocked) {
      // The inner folder keeps the blocking one from being empty, so a plain remove of the path
      // can't clear the way for the save.
      std::filesystem::create_directories(veh / "keep");
    }
    scene->car->GetComponent<TuningManager>()->SetCustomPart(0, 2);  // a suspension step to keep
    // A successful Back leaves the scene and the menu goes with it. The Ref can tell whether the
    // menu still exists, which the raw pointer can't.
    const engine::Ref<TuningMenuManager> screen(menus);
    menus->Back();
    // The entry holds the refreshed records either way.
    ASSERT_NE(entry.carData(), nullptr);
    // Slot 0 was set to step 2 above, and the record files that slot under the suspension tag.
    EXPECT_EQ(StoredSelection(*entry.carData(), "suspensions"), 2);
    ASSERT_NE(entry.carPerformanceData(), nullptr);
    // Expected in both rounds: a car file that can't be written must not cost the player the
    // performance file.
    EXPECT_TRUE(std::filesystem::is_regular_file(pfm));
    // The blocking folder exists at this path but isn't a regular file, so it doesn't count as a
    // save.
    EXPECT_EQ(std::filesystem::is_regular_file(veh), !c.blocked);
    if (c.blocked) {
      ASSERT_TRUE(screen);  // still in the tuning scene
      EXPECT_EQ(engine.scenes().activeSceneName(), "tuning_scene");
      // Cleared before Open, so an empty name shows that no exit was requested.
      EXPECT_EQ(GameUI::SceneLoader::sceneName, "");
      EXPECT_TRUE(menus->errorMenu->activeSelf());
      EXPECT_FALSE(menus->errorMenuText->text().empty());
      // Accepting the error leaves the scene without a good save, which is why the two exit checks
      // below hold for both rounds.
      menus->ErrorMenuOk();
    }
    EXPECT_EQ(GameUI::SceneLoader::sceneName, TuningMenuManager::kExitScene);
    // Leaving goes by way of the loader scene; the name checked above is the destination it is to
    // load.
    EXPECT_EQ(engine.scenes().activeSceneName(), GameUI::SceneLoader::kLoaderScene);
    std::filesystem::remove_all(veh);
  }
}

// Takes the quit notice instead of the back control, then reads the car's file back from disk, so
// records refreshed only in memory would not pass.
TEST_F(TuningSceneTest, QuittingInTheGarageSavesTheCarToo) {
  auto& entry = MainSettings::GetSelectedCar();
  entry.SetCarData(nullptr);
  entry.SetCarPerformanceData(nullptr);
  Open();
  scene->car->GetComponent<TuningManager>()->SetCustomPart(0, 3);
  engine.NotifyApplicationQuit();
  ASSERT_TRUE(std::filesystem::is_regular_file(CarSaver::CarDataPath(entry.tag)));
  const auto stored = CarSaver::LoadCarData(entry.tag);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(StoredSelection(*stored, "suspensions"), 3);
  EXPECT_TRUE(std::filesystem::is_regular_file(CarSaver::CarPerformanceDataPath(entry.tag)));
}

// Presses the scene's real buttons, so the wiring in the scene file is tested along with the menu
// code.
TEST_F(TuningSceneTest, TheColoursTabSwitchesItsSubPanelsAndItsPaintJobsLeadToThePaintTab) {
  Open();
  menus->EnableColorsMenu();
  engine.RunFrames(1);
  auto* colors = menus->colorsMenu->GetComponent<UI::Menus::ColorsMenu>();
  ASSERT_NE(colors, nullptr);
  ASSERT_TRUE(colors->colorsPainel && colors->paintPainel && colors->selectionBackground && menus->paintShortcutButton);
  auto press = [](const engine::Ref<engine::RectTransform>& rect) { rect->gameObject().GetComponent<engine::Button>()->Press(); };
  struct Case {
    bool paint;  // the switch button pressed
  };
  // Ends on the paint jobs on purpose: the shortcut pressed later lies there, and the last check
  // needs a tab that was left on its second panel to show that reopening returns to the colours.
  for (const Case c : {Case{true}, Case{false}, Case{true}}) {
    SCOPED_TRACE(c.paint ? "paint jobs" : "car colours");
    press(c.paint ? colors->paintButton : colors->colorsButton);
    // activeInHierarchy also requires the parents to be active, so a panel inside a hidden tab
    // would not count as shown.
    EXPECT_EQ(colors->paintPainel->gameObject().activeInHierarchy(), c.paint);
    EXPECT_EQ(colors->colorsPainel->gameObject().activeInHierarchy(), !c.paint);
    // The highlight must follow the pressed button; the pointers are compared, so a different
    // button with the same look fails.
    EXPECT_EQ(colors->selectionBackground->target.get(), (c.paint ? colors->paintButton : colors->colorsButton).get());
  }
  ASSERT_TRUE(colors->paintPainel->gameObject().activeInHierarchy());
  menus->paintShortcutButton->Press();
  EXPECT_TRUE(menus->paintMenu->activeSelf());
  EXPECT_FALSE(menus->colorsMenu->activeSelf());
  EXPECT_EQ(menus->paintButton->color, menus->normalColor);
  // Back on the colours tab, its colours show again.
  menus->EnableColorsMenu();
  EXPECT_TRUE(colors->colorsPainel->gameObject().activeInHierarchy());
  EXPECT_FALSE(colors->paintPainel->gameObject().activeInHierarchy());
}

// Each group must hold exactly the one control it is paired with here, and switching the group
// must switch that control off and on again.
TEST_F(TuningSceneTest, ThePaintTabsGreyGroupsSwitchTheControlsTheyName) {
  Open();
  menus->EnablePaintMenu();
  engine.RunFrames(1);
  auto* paint = menus->paintMenu->GetComponent<UI::Menus::PaintMenu>();
  ASSERT_NE(paint, nullptr);
  ASSERT_TRUE(paint->colorButtonDeactivator && paint->intensityRoundSlider && paint->constantToggle);
  struct Case {
    const char* name;
    GameUI::UIDeactivator* group;
    engine::Component* control;
  };
  // The colour group sits on the same object as its button, so the button is looked up there. The
  // other two controls are found through the menu's own references.
  const Case cases[] = {
      {"colour", paint->colorButtonDeactivator.get(), paint->colorButtonDeactivator->gameObject().GetComponent<engine::Button>()},
      {"intensity", paint->intensityButtonDeactivator.get(), paint->intensityRoundSlider.get()},
      {"constant", paint->constantButtonDeactivator.get(), paint->constantToggle.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.group, nullptr);
    ASSERT_NE(c.control, nullptr);
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(c.group->components.size(), 1u);
    EXPECT_EQ(c.group->components[0].get(), c.control);
    // Off comes first: if the control starts enabled, switching on alone would pass even if the
    // group did nothing.
    c.group->SetUiEnabled(false);
    EXPECT_FALSE(c.control->enabled());
    c.group->SetUiEnabled(true);
    EXPECT_TRUE(c.control->enabled());
  }
}

}  // namespace
