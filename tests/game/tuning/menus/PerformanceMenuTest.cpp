// The performance tab: the offer names the part and the next level's price in "#,##0", a purchase
// takes exactly that price (the money keeps its floor of one bet step) and fits one level, the
// level bars grow from their left edge, and a part with every level bought ignores presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenusFixture.h"
#include "settings/MainSettings.h"
#include "ui/menus/MenuTexts.h"
#include "tuning/menus/PerformanceMenu.h"
#include "ui/PopupMenu.h"
#include "vehicles/car/Motor.h"

using GameSettings::MainSettings;
using UI::Menus::Localised;
using UI::Menus::PerformanceMenu;

namespace {

// The parent must carry a RectTransform, because MakeRect treats a null parent as a request for a
// root object.
engine::Text* TextUnder(engine::GameObject& parent, const char* name) {
  return MakeRect(name, parent.GetComponent<engine::RectTransform>(), {100.0f, 20.0f})->gameObject().AddComponent<engine::Text>();
}

class PerformanceMenuTest : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    car = CodeCar();
    auto motors = ListOf("motors", {std::make_shared<Vehicles::Car::Motor>(), std::make_shared<Vehicles::Car::Motor>(),
                                    std::make_shared<Vehicles::Car::Motor>()});
    // Levels count from 1 while entries count from 0, so the current level is also the index of
    // the next one to buy. At level 1 the offer is entry 1, priced 1200; the 500 belongs to the
    // level already fitted.
    const int prices[] = {500, 1200, 2400};
    for (std::size_t i = 0; i < 3; ++i) motors->assets()[i].price = prices[i];
    car->performance.motors = motors;
    car->performance.selectedMotor = 1;

    engine::GameObject& dialog = MakeRect("Popup", nullptr, {600.0f, 300.0f})->gameObject();
    popup = dialog.AddComponent<GameUI::PopupMenu>();
    popup->name = TextUnder(dialog, "Title");
    popup->confirmationSetup = &MakeRect("Confirmation", dialog.GetComponent<engine::RectTransform>(), {600.0f, 200.0f})->gameObject();
    popup->MessageSetup = &MakeRect("Message", dialog.GetComponent<engine::RectTransform>(), {600.0f, 200.0f})->gameObject();
    popup->corfirmDescription = TextUnder(*popup->confirmationSetup, "Text");
    popup->messageDescription = TextUnder(*popup->MessageSetup, "Text");
    // The dialog starts hidden, so finding it active later proves that the menu opened it.
    dialog.SetActive(false);

    engine::RectTransform* panel = MakeRect("Performance", nullptr, {1000.0f, 200.0f});
    menu = panel->gameObject().AddComponent<PerformanceMenu>();
    // The child names matter, as Bar() finds the bars by the path "Level Bar/Background" or "Level
    // Bar/Fill". They start 1 wide, so any other width was set by the menu.
    for (int p = 0; p < PerformanceMenu::kParts; ++p) {
      engine::RectTransform* button = MakeRect("Part " + std::to_string(p), panel, {150.0f, 180.0f});
      engine::RectTransform* bar = MakeRect("Level Bar", button, {130.0f, 12.0f});
      MakeRect("Background", bar, {1.0f, 12.0f});
      MakeRect("Fill", bar, {1.0f, 12.0f});
      menu->buttons[static_cast<std::size_t>(p)] = button;
    }
    menu->tuningManager = car;
    menu->popupMenu = popup;
    Frames(1);
  }

  engine::RectTransform* Bar(int p, const char* which) const {
    return menu->buttons[static_cast<std::size_t>(p)]->transform().Find(std::string("Level Bar/") + which)->gameObject().GetComponent<engine::RectTransform>();
  }

  TuningManager* car = nullptr;
  GameUI::PopupMenu* popup = nullptr;
  PerformanceMenu* menu = nullptr;
};

TEST_F(PerformanceMenuTest, TheOfferShowsTheNextLevelsPriceAndABuyFitsItAndGrowsTheBar) {
  // A level is 10 wide: three motors on sale give a background of 30, and the one level owned
  // gives a fill of 10.
  EXPECT_FLOAT_EQ(Bar(0, "Background")->sizeDelta().x, 30.0f);
  EXPECT_FLOAT_EQ(Bar(0, "Fill")->sizeDelta().x, 10.0f);
  MainSettings::SetMoney(5000);
  menu->SelectPart(0);
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(popup->confirmationSetup->activeSelf());
  EXPECT_EQ(popup->name->text(), Localised("buy") + " " + Localised("motor"));
  EXPECT_EQ(popup->corfirmDescription->text(), Localised("motor_commentary") + "\r\n" + Localised("price") + ": 1,200R$");
  popup->Corfirm();
  EXPECT_EQ(MainSettings::money(), 5000 - 1200);
  EXPECT_EQ(car->performance.selectedMotor, 2);
  EXPECT_EQ(menu->performanceParts[0].selected, 2);
  // Both bars start at their parent's left edge.
  EXPECT_FLOAT_EQ(Bar(0, "Fill")->sizeDelta().x, 20.0f);
  // The position is that of the bar's middle, so it must be half the width: 20 / 2 = 10 here and
  // 30 / 2 = 15 for the background. Widening a bar without moving it would spread it to both
  // sides.
  EXPECT_FLOAT_EQ(Bar(0, "Fill")->anchoredPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(Bar(0, "Background")->sizeDelta().x, 30.0f);
  EXPECT_FLOAT_EQ(Bar(0, "Background")->anchoredPosition().x, 15.0f);
}

TEST_F(PerformanceMenuTest, APurchaseNeedsThePriceAndTakesExactlyIt) {
  struct Case {
    const char* name;
    int money;
    bool accept;
    int level;       // the motor's level after the answer
    bool noMoney;    // the no-money message is showing
  };
  // The floor is read from the settings, not written as a number, so the expected balance follows
  // them. Paying 1200 out of 1200 leaves max(floor, 0).
  const int floor = MainSettings::gameplay().betIncreaseStep;
  const Case cases[] = {{"exactly the price", 1200, true, 2, false},
                        {"one short", 1199, true, 1, true},
                        {"declined", 5000, false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is held by both the car and the menu's own list, and the first case raises both to
    // 2. Each must be put back, or the next case would not start from the 1200 offer.
    car->performance.selectedMotor = 1;
    menu->performanceParts[0].selected = 1;
    MainSettings::SetMoney(c.money);
    menu->SelectPart(0);
    // Accepting with 1199 buys nothing: the same dialog stays open and turns into the no-money
    // message. Declining just closes it.
    c.accept ? popup->Corfirm() : popup->Cancel();
    EXPECT_EQ(car->performance.selectedMotor, c.level);
    EXPECT_EQ(menu->performanceParts[0].selected, c.level);
    const bool bought = c.level == 2;
    // Spending everything leaves the one bet step the money never goes below.
    EXPECT_EQ(MainSettings::money(), bought ? std::max(floor, c.money - 1200) : c.money);
    EXPECT_EQ(popup->gameObject().activeSelf(), c.noMoney);
    if (c.noMoney) {
      EXPECT_TRUE(popup->MessageSetup->activeSelf());
      EXPECT_EQ(popup->name->text(), Localised("no_money"));
      // The message is dismissed so that the next case starts with the dialog closed.
      popup->Cancel();
    }
  }
}

// At level 3 of three the next index would be 3, past the last entry at 2, so the press must be
// ignored before a price is looked up.
TEST_F(PerformanceMenuTest, APartWithEveryLevelBoughtOpensNoOffer) {
  car->performance.selectedMotor = 3;
  menu->performanceParts[0].selected = 3;
  menu->SelectPart(0);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // A part the car sells no level of is as good as fully bought.
  ASSERT_EQ(menu->performanceParts[1].count, 0);
  menu->SelectPart(1);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
