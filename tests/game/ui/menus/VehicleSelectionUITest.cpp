// The car selection scene the race's exit leads to: it opens the car choice on the selected car at
// once, and a chosen car is stored while a cancel stores nothing; either way it heads for the main
// menu through the loader.
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "settings/MainSettingsCar.h"
#include "ui/SceneLoader.h"
#include "ui/menus/VehicleSelectionUI.h"

namespace {

using GameSettings::MainSettings;
using GameUI::SceneLoader;
using UI::Menus::SelectionMenu;

class VehicleSelectionUITest : public menus_testing::MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    for (const char* tag : {"first", "second", "third"}) {
      MainSettings::Car& car = settings->cars.emplace_back();
      car.tag = tag;
      car.startReleased = true;
    }
    MainSettings::SetSelectedCar(2);
    MakeSelectionMenu();
    SceneLoader::sceneName.clear();
    auto* screen = canvas->gameObject().AddComponent<UI::Menus::VehicleSelectionUI>();
    screen->selectionMenu = menu;
    Frame();
  }
};

TEST_F(VehicleSelectionUITest, OpensOnTheSelectedCarAndStoresTheChoice) {
  ASSERT_TRUE(menu->gameObject().activeSelf());
  EXPECT_EQ(menu->currentType, SelectionMenu::SelectionType::Buy);
  EXPECT_EQ(menu->items.size(), 3u);
  EXPECT_EQ(snap->selectedItem, 2);
  snap->SelectItem(1);
  Frame();
  menu->Select();
  EXPECT_EQ(MainSettings::selectedCar(), 1);
  EXPECT_EQ(store->GetInt("selected_car", -1), 1);
  EXPECT_EQ(SceneLoader::sceneName, "main_menu");
}

TEST_F(VehicleSelectionUITest, CancellingLeavesTheChoiceAsItWas) {
  snap->SelectItem(0);
  Frame();
  menu->Cancel();
  EXPECT_EQ(MainSettings::selectedCar(), 2);
  EXPECT_EQ(store->GetInt("selected_car", -1), 2);
  EXPECT_EQ(SceneLoader::sceneName, "main_menu");
}

}  // namespace
