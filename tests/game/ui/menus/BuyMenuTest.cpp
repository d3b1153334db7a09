// The buy confirmation: buying with exactly the price (the money then stands at one bet step), a
// price of 0, too little money, cancel; the flash of the money display and the price line.
#include <gtest/gtest.h>

#include <vector>

#include "MenusFixture.h"

namespace {

using GameSettings::MainSettings;

class BuyMenuTest : public menus_testing::MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    buy = MakeBuyMenu();
    money = MakeMoneyDisplay();
    Frame();
  }
  void Open(int price) {
    buy->EnableMenu("Car 3", "Buy this?", price, icon, [this](bool result) {
      EXPECT_TRUE(buy->gameObject().activeSelf()) << "the handler hears before the panel hides";
      answers.push_back(result);
    });
  }

  UI::Menus::BuyMenu* buy = nullptr;
  GameUI::MoneyGUI* money = nullptr;
  std::shared_ptr<engine::Sprite> icon = Picture(8, 8);
  std::vector<bool> answers;
};

TEST_F(BuyMenuTest, BuysWhenTheMoneySufficesAndFlashesTheMoneyDisplay) {
  struct Case {
    int money;
    int price;
    bool bought;
    int moneyAfter;
    engine::Color flash;
  };
  const engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1);
  const Case cases[] = {
      {1000, 1000, true, 100, green},  // exactly the price: the money stops at one bet step
      {1000, 0, true, 1000, green},    // free items always buy
      {100, 0, true, 100, green},
      {1000, 250, true, 750, green},
      {1000, 1001, false, 1000, red},
      {100, 5000, false, 100, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.money << " for " << c.price);
    MainSettings::SetMoney(c.money);
    answers.clear();
    money->signalTime = 10.0f;
    Open(c.price);
    EXPECT_TRUE(buy->gameObject().activeSelf());
    buy->BuyClicked();
    EXPECT_EQ(answers, std::vector<bool>{c.bought});
    EXPECT_EQ(MainSettings::money(), c.moneyAfter);
    EXPECT_EQ(store->GetInt("money"), c.moneyAfter);
    EXPECT_EQ(money->signalColor, c.flash);
    EXPECT_LT(money->signalTime, GameUI::MoneyGUI::kFlashSeconds);
    EXPECT_FALSE(buy->gameObject().activeSelf());
  }
}

TEST_F(BuyMenuTest, CancelNeverChargesAndEachOpeningAnswersOnce) {
  MainSettings::SetMoney(900);
  money->signalTime = 10.0f;
  Open(500);
  buy->CancelClicked();
  buy->CancelClicked();  // a second click of the hidden panel answers no one
  buy->BuyClicked();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(MainSettings::money(), 900);
  EXPECT_EQ(store->GetInt("money"), 900);
  EXPECT_GE(money->signalTime, GameUI::MoneyGUI::kFlashSeconds);  // no flash on cancel
  EXPECT_FALSE(buy->gameObject().activeSelf());
}

TEST_F(BuyMenuTest, ShowsTheItemThePriceWithGroupedThousandsAndTheIconTwice) {
  struct Case {
    int price;
    const char* line;
  };
  for (const Case& c : {Case{0, "Price: $ 0"}, Case{950, "Price: $ 950"}, Case{1500, "Price: $ 1,500"},
                        Case{46000000, "Price: $ 46,000,000"}}) {
    Open(c.price);
    EXPECT_EQ(buy->price->text(), c.line);
    buy->CancelClicked();
  }
  EXPECT_EQ(buy->name->text(), "Car 3");
  EXPECT_EQ(buy->description->text(), "Buy this?");
  EXPECT_EQ(buy->leftIcon->sprite, icon);
  EXPECT_EQ(buy->rightIcon->sprite, icon);
}

}  // namespace
