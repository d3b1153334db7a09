// The main menu's car and map choice: cancelling changes nothing, a chosen car is selected and
// stays released, a locked car is bought first, the cards follow the choice, and each car shows
// its best time on the selected map when one is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusFixture.h"
#include "common/PersonalBests.h"
#include "common/PlayerPrefs.h"
#include "settings/MainSettingsCar.h"
#include "ui/menus/CarChoice.h"
#include "ui/menus/MainMenuUI.h"

namespace {

using GameSettings::MainSettings;
using UI::Menus::MainMenuUI;

// Exercises the main menu through the real selection and buy panels and checks the outcome in
// three places: the preference store, the static `MainSettings` values and the card texts. SetUp
// fills the shared settings asset with three cars and three maps, then builds the selection menu
// and the main menu component that refers to it. A typical test opens a list with ChangeCar or
// ChangeScene, moves the strip through `snap`, runs a frame and ends with Select or Cancel. The
// chosen index then comes back to the main menu, which stores it and updates the card.
class MainMenuUITest : public menus_testing::MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    const struct {
      const char* tag;
      bool startReleased;
      int price;
    } cars[] = {{"first", true, 0}, {"second", false, 3000}, {"third", false, 9000}};
    for (const auto& c : cars) {
      MainSettings::Car& car = settings->cars.emplace_back();
      car.tag = c.tag;
      car.startReleased = c.startReleased;
      car.price = c.price;
    }
    // The maps stay default-made because their number is enough here: the card shows the word from
    // the text document and a one-based index, so map 2 reads "Track 3".
    settings->maps.resize(3);
    MakeSelectionMenu();
    engine::RectTransform* cards = Node("Cards", canvas, {0, 0}, {10, 10});
    carName = TextNode("Car Name", cards);
    mapName = TextNode("Map Name", cards);
    mainMenu = cards->gameObject().AddComponent<MainMenuUI>();
    mainMenu->selectionMenu = menu;
    mainMenu->carName = carName;
    mainMenu->mapName = mapName;
    Frame();
  }
  // What the player owns and chose, as stored.
  std::vector<int> Stored() const {
    // The default -1 marks a key that was never written, which keeps it apart from a stored 0. The
    // order is car, map, second released, third released, money.
    return {store->GetInt("selected_car", -1), store->GetInt("selected_map", -1), store->GetInt("second_released", -1),
            store->GetInt("third_released", -1), store->GetInt("money", -1)};
  }
  bool MenuShown() const { return menu->gameObject().activeSelf(); }

  MainMenuUI* mainMenu = nullptr;
  engine::Text* carName = nullptr;
  engine::Text* mapName = nullptr;
};

TEST_F(MainMenuUITest, CancellingTheCarOrTheMapChoiceChangesNothing) {
  MainSettings::SetMoney(50000);
  // Taken after the money is set, so the 50000 is part of both snapshots. It would cover the third
  // car's 9000, so a lack of money cannot be what keeps that car locked.
  const std::vector<int> before = Stored();
  mainMenu->ChangeCar();
  ASSERT_TRUE(MenuShown());
  snap->SelectItem(2);
  Frame();
  menu->Cancel();
  mainMenu->ChangeScene();
  snap->SelectItem(1);
  Frame();
  menu->Cancel();
  // -1 is the answer the selection menu gives on Cancel; here the two handlers get it directly,
  // without a menu in between.
  mainMenu->OncarSelected(-1);
  mainMenu->OnSceneSelected(-1);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(MainSettings::selectedCar(), 0);
  EXPECT_EQ(MainSettings::selectedMap(), 0);
  EXPECT_FALSE(MainSettings::cars()[2].released());
  EXPECT_EQ(carName->text(), "Car 1");
}

TEST_F(MainMenuUITest, TheCarChoiceListsEveryCarAndOpensOnTheSelectedOne) {
  // The second car is not released, yet the list must open on it: the starting cell follows the
  // stored choice, not ownership.
  MainSettings::SetSelectedCar(1);
  mainMenu->ChangeCar();
  ASSERT_EQ(menu->items.size(), 3u);
  EXPECT_EQ(menu->currentType, UI::Menus::SelectionMenu::SelectionType::Buy);
  const char* names[] = {"Car 1", "Car 2", "Car 3"};
  const int prices[] = {0, 3000, 9000};
  const bool released[] = {true, false, false};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(menu->items[i].name, names[i]);
    EXPECT_EQ(menu->items[i].price, prices[i]);
    EXPECT_EQ(menu->items[i].released, released[i]);
  }
  EXPECT_EQ(snap->selectedItem, 1);
}

TEST_F(MainMenuUITest, ABoughtCarIsSelectedAndStaysReleased) {
  MainSettings::SetMoney(5000);
  mainMenu->ChangeCar();
  snap->SelectItem(1);
  Frame();
  menu->Select();
  ASSERT_TRUE(buyMenu->gameObject().activeSelf());
  buyMenu->BuyClicked();
  EXPECT_FALSE(MenuShown());
  // Car 1 is selected, no map was ever stored, the second car is released, the third has no entry,
  // and 5000 - 3000 leaves 2000.
  EXPECT_EQ(Stored(), (std::vector<int>{1, -1, 1, -1, 2000}));
  EXPECT_EQ(carName->text(), "Car 2");

  // The next opening knows it is bought: choosing it again costs nothing.
  mainMenu->ChangeCar();
  EXPECT_TRUE(menu->items[1].released);
  // No SelectItem is needed first, since the list opens on the selected car, which is now index 1.
  menu->Select();
  EXPECT_FALSE(buyMenu->gameObject().activeSelf());
  EXPECT_EQ(MainSettings::money(), 2000);
}

TEST_F(MainMenuUITest, TheMapChoiceStoresTheChosenMap) {
  mainMenu->ChangeScene();
  EXPECT_EQ(menu->currentType, UI::Menus::SelectionMenu::SelectionType::Selection);
  ASSERT_EQ(menu->items.size(), 3u);
  snap->SelectItem(2);
  Frame();
  menu->Select();
  EXPECT_EQ(MainSettings::selectedMap(), 2);
  EXPECT_EQ(store->GetInt("selected_map", -1), 2);
  EXPECT_EQ(mapName->text(), "Track 3");
}

TEST_F(MainMenuUITest, EachCarShowsItsBestTimeOnTheSelectedMap) {
  // Times are kept per car tag and map index. Both are stored for map 1, so on map 0 each car must
  // show "--".
  GameSettings::PlayerPrefs::SetFloat(GameSettings::PersonalBests::TimeKey("second", 1), 12.5f);
  GameSettings::PlayerPrefs::SetFloat(GameSettings::PersonalBests::TimeKey("third", 1), -3.0f);  // damaged: none
  struct Case {
    int map;
    const char* first;
    const char* second;
    const char* third;
  };
  for (const Case& c : {Case{0, "--", "--", "--"}, Case{1, "--", "12.50", "--"}}) {
    SCOPED_TRACE(c.map);
    MainSettings::SetSelectedMap(c.map);
    mainMenu->ChangeCar();
    const char* expected[] = {c.first, c.second, c.third};
    for (int i = 0; i < 3; ++i) {
      const std::string& details = menu->items[i].details;
      // Compares just the text after the last ": ", so the label in front of the time may change
      // without breaking the test.
      EXPECT_EQ(details.substr(details.rfind(": ") + 2), expected[i]) << details;
    }
    // Closes the list so that the next ChangeCar builds its details again for the other map.
    menu->Cancel();
  }
}

}  // namespace
