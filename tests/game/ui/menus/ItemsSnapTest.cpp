// The carousel strip: the centred cell with halves to even, the neighbours' scales, the glide that
// waits for the finger and for fast scrolling, one-cell strips, drags and the mouse wheel. The strip
// is laid out as the selection menu lays it out: a view port one cell wide, cells `kSpace` apart.
#include <gtest/gtest.h>

#include <vector>

#include "../../../engine/ui/UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/menus/ItemsSnap.h"

namespace {

using engine::Vector2;
using UI::Menus::ItemsSnap;

constexpr float kCell = 100.0f;
constexpr float kSpace = 20.0f;
constexpr float kPitch = kCell + kSpace;

class ItemsSnapTest : public engine::testing::UiFixture {
 protected:
  void Build(int cells) {
    engine::RectTransform* view = Node("Scroll View", root(), {0, 0}, {1280, 300});
    engine::RectTransform* viewPort = Node("View Port", view, {0, 0}, {kCell, kCell});
    content = Node("Content", viewPort, {0, 0}, {cells * kCell + kSpace * (cells - 1), kCell});
    auto* layout = content->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kSpace;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    for (int i = 0; i < cells; ++i) Widget<engine::Image>("Item", content, {0, 0}, {kCell, kCell});

    engine.BeginDeferActivation();
    scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewPort;
    scroll->vertical = false;
    scroll->scrollSensitivity = 0.0f;  // the wheel steps cells through the snap, not the scroll view
    snap = view->gameObject().AddComponent<ItemsSnap>();
    engine.EndDeferActivation();
  }
  float X() const { return content->localPosition().x; }
  void PlaceAtCell(float cell) { content->SetLocalPosition({snap->PositionOf(0) - kPitch * cell, 0, 0}); }
  float ScaleOf(int cell) const { return snap->items[cell]->localScale().x; }

  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ItemsSnap* snap = nullptr;
};

TEST_F(ItemsSnapTest, FindsItsCellsAndPlacesEachAtTheCentre) {
  Build(5);
  ASSERT_EQ(snap->items.size(), 5u);
  EXPECT_EQ(snap->scrollRect.get(), scroll);
  ASSERT_NE(snap->layout.get(), nullptr);
  // Cell 0 is centred when the content's left edge meets the view port's.
  EXPECT_FLOAT_EQ(snap->PositionOf(0), (5 * kCell + 4 * kSpace) / 2 - kCell / 2);
  snap->SelectItem(3);
  EXPECT_EQ(snap->selectedItem, 3);
  EXPECT_FLOAT_EQ(X(), snap->PositionOf(0) - 3 * kPitch);
  Frame();
  // The cell drawn at the centre of the screen is the fourth one.
  EXPECT_NEAR(snap->items[3]->worldRect().center().x, 640.0f, 0.01f);
}

TEST_F(ItemsSnapTest, TheCentredCellRoundsHalvesToTheEvenNeighbourAndGrowsTheNearest) {
  struct Case {
    float cell;
    int selected;
    std::vector<float> scales;
  };
  const Case cases[] = {
      {0.0f, 0, {1.0f, 0.8f, 0.8f, 0.8f, 0.8f}},  {0.5f, 0, {0.9f, 0.9f, 0.8f, 0.8f, 0.8f}},
      {1.5f, 2, {0.8f, 0.9f, 0.9f, 0.8f, 0.8f}},  {2.5f, 2, {0.8f, 0.8f, 0.9f, 0.9f, 0.8f}},
      {2.75f, 3, {0.8f, 0.8f, 0.85f, 0.95f, 0.8f}}, {3.5f, 4, {0.8f, 0.8f, 0.8f, 0.9f, 0.9f}},
      {4.0f, 4, {0.8f, 0.8f, 0.8f, 0.8f, 1.0f}},
  };
  Build(5);
  snap->dragging = true;  // holds the strip where the case puts it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    PlaceAtCell(c.cell);
    Frame();
    EXPECT_EQ(snap->selectedItem, c.selected);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(ScaleOf(i), c.scales[i], 1e-4f) << "cell " << i;
  }
}

TEST_F(ItemsSnapTest, AOneCellStripNeitherScalesNorGlidesButStillJumps) {
  Build(1);
  scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;  // no spring back either
  snap->items[0]->SetLocalScale({0.5f, 0.5f, 0.5f});
  content->SetLocalPosition({37, 0, 0});
  Frame(30);
  EXPECT_FLOAT_EQ(X(), 37.0f);
  EXPECT_FLOAT_EQ(ScaleOf(0), 0.5f);
  snap->SelectItem(0);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(ItemsSnapTest, TheGlideWaitsForTheFingerAndForTheStripToSlowDown) {
  Build(5);
  snap->SelectItem(2);
  snap->SelectItemSmooth(4);
  ASSERT_EQ(snap->targetItem, 4);

  snap->dragging = true;
  Frame(30);
  EXPECT_FLOAT_EQ(X(), snap->PositionOf(2));

  // Released but still scrolling fast towards the first cell, away from the target: the strip only
  // drifts with the scroll view, it does not turn towards cell 4.
  snap->dragging = false;
  const float before = X();
  for (int i = 0; i < 10; ++i) {
    scroll->SetVelocity({200.0f, 0.0f});
    Frame();
  }
  EXPECT_GT(X(), before);
  EXPECT_EQ(snap->targetItem, 4);

  scroll->StopMovement();
  Frame(120);
  EXPECT_EQ(snap->selectedItem, 4);
  EXPECT_EQ(snap->targetItem, -1);
  EXPECT_NEAR(X(), snap->PositionOf(4), 0.5f);
}

TEST_F(ItemsSnapTest, AGlideAimsOnlyAtCellsThatExist) {
  Build(5);
  for (int bad : {-1, 5, 99}) {
    snap->SelectItemSmooth(bad);
    EXPECT_EQ(snap->targetItem, -1) << bad;
  }
  snap->SelectItemSmooth(4);
  EXPECT_EQ(snap->targetItem, 4);
}

TEST_F(ItemsSnapTest, ADraggedStripComesToRestOnACell) {
  Build(5);
  snap->SelectItem(0);
  Frame();
  Down({650, 360});
  for (int i = 1; i <= 30; ++i) {
    Move({650.0f - 8.0f * static_cast<float>(i), 360});
    if (i == 15) {
      EXPECT_TRUE(snap->dragging);
    }
  }
  Up({410, 360});
  EXPECT_FALSE(snap->dragging);
  Frame(300);
  EXPECT_GT(snap->selectedItem, 0);
  EXPECT_NEAR(X(), snap->PositionOf(snap->selectedItem), 0.5f);
}

TEST_F(ItemsSnapTest, TheWheelGlidesOneCellPerNotchAndStopsAtTheEnds) {
  Build(3);
  snap->SelectItem(0);
  input->InjectMouseMove({640, 360});
  Frame();
  struct Step {
    float notches;
    int settled;
  };
  // Away from the user is the next cell; the ends hold.
  for (const Step& s : {Step{1, 1}, Step{1, 2}, Step{1, 2}, Step{-1, 1}, Step{-1, 0}, Step{-1, 0}}) {
    input->InjectMouseScroll({0, s.notches});
    Frame(90);
    EXPECT_EQ(snap->selectedItem, s.settled) << s.notches;
    EXPECT_NEAR(X(), snap->PositionOf(s.settled), 0.5f);
  }
}

}  // namespace
