// The chooser: the cells it builds (names, pictures sized to the cell, grey locked items with lock
// and price), buying in sequence or not, taps on the centred and on other cells, cancel.
#include <gtest/gtest.h>

#include <vector>

#include "MenusFixture.h"
#include "engine/core/Log.h"

namespace {

using GameSettings::MainSettings;
using UI::Menus::SelectionMenu;

// Opens the chooser directly with made-up items and records each answer it gives in `heard`, so a
// test sees both what was answered and how often. Open passes the list and the callback to
// EnableMenu and runs a frame for the layout; SelectCell then centres an item and confirms it. The
// tests follow an item from there: straight to the callback, through the buy menu, or to the
// message that it is still locked. Money lives in the static `MainSettings`, so tests that buy set
// it first.
constexpr float kWidth = 250.0f;
// 250 + 30 = 280 pixels from one cell's centre to the next, so the right-hand neighbour of the
// centred cell lies at x = 640 + 280 = 920.
constexpr float kPitch = kWidth + 30.0f;
const engine::Vector2 kCentre{640, 360};

class SelectionMenuTest : public menus_testing::MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    MakeSelectionMenu();
    // Not square and smaller than a cell, so a test can tell whether the lock keeps its own size.
    menu->lockedTexture = Picture(40, 50);
    Frame();
  }
  // Five items; the first `released` of them owned, each priced 1000 times its number.
  static std::vector<BuyableObjectsInfo> Items(int released) {
    std::vector<BuyableObjectsInfo> items(5);
    for (int i = 0; i < 5; ++i) {
      items[i].name = "Item " + std::to_string(i);
      items[i].price = 1000 * i;
      // Items(2) makes 0 and 1 owned and leaves 2, 3 and 4 locked at 2000, 3000 and 4000; Items(0)
      // leaves them all locked.
      items[i].released = i < released;
    }
    return items;
  }
  void Open(std::vector<BuyableObjectsInfo> items, SelectionMenu::SelectionType type, int begin = 0) {
    menu->EnableMenu(begin, std::move(items), [this](int chosen) { heard.push_back(chosen); }, type);
    Frame();
  }
  // Centres `item` without animation and selects it, as the select button would.
  void SelectCell(int item) {
    snap->SelectItem(item);
    Frame();
    // A failure here returns from this helper alone, before Select is called; the calling test
    // carries on.
    ASSERT_EQ(snap->selectedItem, item);
    menu->Select();
  }
  bool MenuShown() const { return menu->gameObject().activeSelf(); }

  // One entry per callback, in order. Empty means the menu has not answered yet, which differs
  // from the -1 of a cancel.
  std::vector<int> heard;
};

TEST_F(SelectionMenuTest, BuildsOneCellPerItemWithItsNameOnTheFirstItemShown) {
  Open(Items(5), SelectionMenu::SelectionType::Selection, 2);
  ASSERT_EQ(menu->guiItems.size(), 5u);
  ASSERT_EQ(snap->items.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const SelectionMenu::SelectionItem& cell = menu->guiItems[i];
    EXPECT_EQ(cell.text->text(), "Item " + std::to_string(i));
    EXPECT_EQ(cell.parent->parentRect(), menu->content.get());
    EXPECT_EQ(snap->items[i].get(), cell.parent.get());
    EXPECT_EQ(cell.lockImage.get(), nullptr);  // nothing is locked in the plain mode
    EXPECT_EQ(cell.price.get(), nullptr);
  }
  EXPECT_EQ(snap->selectedItem, 2);
  EXPECT_FLOAT_EQ(menu->viewPort->rect().width, kWidth);
  EXPECT_FLOAT_EQ(menu->content->rect().width, 5 * kWidth + 4 * 30);
  EXPECT_EQ(menu->selectButtonText->text(), "Select");
  EXPECT_NEAR(menu->guiItems[2].parent->worldRect().center().x, kCentre.x, 0.5f);

  // A second opening rebuilds the cells from its own list.
  menu->Cancel();
  // The start index 7 lies outside the one-item list; the menu must still build its single cell.
  Open({Items(1)[0]}, SelectionMenu::SelectionType::Selection, 7);
  Frame();
  EXPECT_EQ(menu->guiItems.size(), 1u);
  // Counts the nodes under the content too, since leftover cells from the first opening would not
  // show in `guiItems`.
  EXPECT_EQ(menu->content->transform().childCount(), 1);
}

TEST_F(SelectionMenuTest, PicturesWiderThanTheCellShrinkKeepingTheirAspect) {
  struct Case {
    int width, height;
    float shownWidth, shownHeight;
  };
  // Only the width is limited. 500x200 is scaled by 250 / 500 to 250x100, while 250x400 keeps its
  // size although it is taller than the cell.
  const Case cases[] = {{500, 200, 250, 100}, {250, 400, 250, 400}, {100, 300, 100, 300}, {1000, 1000, 250, 250}};
  std::vector<BuyableObjectsInfo> items;
  for (const Case& c : cases) {
    BuyableObjectsInfo& item = items.emplace_back();
    item.picture = Picture(c.width, c.height);
    item.released = true;
  }
  items.emplace_back().released = true;  // no picture: a square of the cell
  // Passes a copy, so the pictures in `items` are still there to compare with below.
  Open(items, SelectionMenu::SelectionType::Selection);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const engine::Rect shown = menu->guiItems[i].image->rectTransform().rect();
    EXPECT_FLOAT_EQ(shown.width, cases[i].shownWidth);
    EXPECT_FLOAT_EQ(shown.height, cases[i].shownHeight);
    EXPECT_EQ(menu->guiItems[i].image->sprite, items[i].picture);
  }
  const engine::Rect square = menu->guiItems.back().image->rectTransform().rect();
  EXPECT_FLOAT_EQ(square.width, kWidth);
  EXPECT_FLOAT_EQ(square.height, kWidth);
  // The name sits straight above the picture.
  const engine::Vector2 name = menu->guiItems[0].text->rectTransform().anchoredPosition();
  // 50 + 18 = 68 from the picture's centre. The 100 is the first picture's height as shown, not
  // the 200 of its texture.
  EXPECT_FLOAT_EQ(name.y, 100 * 0.5f + (28 + 8) * 0.5f);
}

TEST_F(SelectionMenuTest, InSequenceOnlyTheFirstLockedItemShowsAPriceAndCanBeBought) {
  // Set before opening, because the cells get their locks and prices while they are built.
  menu->unlockInSequence = true;
  MainSettings::SetMoney(5000);
  Open(Items(2), SelectionMenu::SelectionType::Buy);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const SelectionMenu::SelectionItem& cell = menu->guiItems[i];
    // With two items owned, 2, 3 and 4 carry a lock, but just item 2 has a price as the next in
    // line.
    EXPECT_EQ(cell.lockImage.get() != nullptr, i >= 2);
    EXPECT_EQ(cell.price.get() != nullptr, i == 2);
    EXPECT_EQ(cell.image->color, i >= 2 ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color::white());
  }
  EXPECT_EQ(menu->guiItems[2].price->text(), "Price: 2,000 coins");
  EXPECT_EQ(menu->guiItems[2].lockImage->rectTransform().rect().width, 40.0f);  // the lock's own size

  // Item 2 is still locked, so choosing 3 must bring up the message and leave both the buy menu
  // and the callback alone.
  SelectCell(3);  // the one before it is not bought yet
  EXPECT_TRUE(message->gameObject().activeSelf());
  EXPECT_EQ(message->title->text(), "Locked");
  EXPECT_FALSE(buyMenu->gameObject().activeSelf());
  EXPECT_TRUE(MenuShown());
  message->Ok();

  SelectCell(2);
  ASSERT_TRUE(buyMenu->gameObject().activeSelf());
  EXPECT_EQ(buyMenu->name->text(), "Item 2");
  EXPECT_EQ(buyMenu->itemPrice, 2000);
  buyMenu->BuyClicked();
  // Exactly one answer: the refused try on item 3 added none. The price of 2000 leaves 3000 of the
  // 5000.
  EXPECT_EQ(heard, std::vector<int>{2});
  EXPECT_TRUE(menu->items[2].released);
  EXPECT_EQ(MainSettings::money(), 3000);
  EXPECT_FALSE(MenuShown());
}

TEST_F(SelectionMenuTest, OutOfSequenceEveryLockedItemShowsItsPriceAndBuysDirectly) {
  // Enough for item 3 at 3000 but 500 short of item 4 at 4000, so one amount covers both the
  // refusal and the purchase.
  MainSettings::SetMoney(3500);
  Open(Items(1), SelectionMenu::SelectionType::Buy);
  const char* const prices[] = {"Price: 1,000 coins", "Price: 2,000 coins", "Price: 3,000 coins", "Price: 4,000 coins"};
  EXPECT_EQ(menu->guiItems[0].price.get(), nullptr);
  for (int i = 1; i < 5; ++i) {
    ASSERT_NE(menu->guiItems[i].price.get(), nullptr) << i;
    EXPECT_EQ(menu->guiItems[i].price->text(), prices[i - 1]);
  }
  // Too little money: nothing bought, the menu stays open on the item.
  SelectCell(4);
  buyMenu->BuyClicked();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(menu->items[4].released);
  // Cancelled: the same.
  menu->Select();
  buyMenu->CancelClicked();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(MenuShown());

  // Items 1 and 2 are still locked; without the sequence rule that does not stand in the way of
  // buying 3.
  SelectCell(3);
  buyMenu->BuyClicked();
  EXPECT_EQ(heard, std::vector<int>{3});
  EXPECT_TRUE(menu->items[3].released);
  EXPECT_EQ(MainSettings::money(), 500);
}

TEST_F(SelectionMenuTest, ReleasedItemsAreChosenAtOnceInEitherMode) {
  for (auto type : {SelectionMenu::SelectionType::Buy, SelectionMenu::SelectionType::Selection}) {
    heard.clear();
    // In Buy mode item 2 is owned. In Selection mode nothing is, and it is chosen all the same,
    // because the plain mode pays no heed to the released flag.
    Open(Items(type == SelectionMenu::SelectionType::Buy ? 3 : 0), type);
    SelectCell(2);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(buyMenu->gameObject().activeSelf());
  }
}

TEST_F(SelectionMenuTest, TappingTheCentredCellSelectsItAndAnotherOnlyScrollsToIt) {
  Open(Items(5), SelectionMenu::SelectionType::Selection);
  Tap(kCentre + engine::Vector2{kPitch, 0});  // the next cell, to the right
  EXPECT_TRUE(heard.empty());
  // The tap has started a glide to cell 1 without choosing it.
  EXPECT_EQ(snap->targetItem, 1);
  // One and a half seconds for the glide to settle, so that the tap on the centre below lands on
  // cell 1.
  Frame(90);
  EXPECT_EQ(snap->selectedItem, 1);
  EXPECT_TRUE(MenuShown());
  Tap(kCentre);
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_FALSE(MenuShown());
}

TEST_F(SelectionMenuTest, OnlyCancelAnswersMinusOne) {
  Open(Items(5), SelectionMenu::SelectionType::Buy, 3);
  menu->Cancel();
  EXPECT_EQ(heard, std::vector<int>{-1});
  EXPECT_FALSE(MenuShown());

  // A list without items cannot be shown; the caller's mistake is logged.
  engine::LogCapture log;
  menu->EnableMenu(0, {}, [this](int chosen) { heard.push_back(chosen); }, SelectionMenu::SelectionType::Selection);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // Still the one answer from the cancel above: a refused opening does not call back, not even
  // with -1.
  EXPECT_EQ(heard, std::vector<int>{-1});
}

}  // namespace
