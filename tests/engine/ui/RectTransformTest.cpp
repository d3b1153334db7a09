// Anchors, pivot, anchored position and size place a rect on the screen at the canvas' scale.
#include <string>

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {
namespace {

// Places rects under a canvas and checks where they end up, on the screen in pixels with y down or
// in their parent in canvas units with y up. The canvas scale links the two, and anchors, pivot,
// anchored position and size delta fix a rect within its parent. Some tests run a frame or a
// layout pass before reading, while others read straight after a change, so both ways must give
// up-to-date values. Nodes made by the fixture start centred in their parent, which is where most
// of the expected numbers come from.
class RectLayout : public UiFixture {};

// Compares to a hundredth of a pixel. A failure is reported from inside this helper, so the
// callers set a trace that names the case.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_F(RectLayout, TheCanvasScaleFitsTheReferenceResolution) {
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  };
  // The scale blends screen width / 1280 and screen height / 720, with match 0 taking the width
  // and 1 the height. In between, the ratios are multiplied as powers: 2560x720 at 0.5 gives
  // sqrt(2 * 1) = 1.41421, and 640x1440 gives sqrt(0.5 * 2) = 1, where a plain average would give
  // 1.5 and 1.25.
  const Case cases[] = {
      {{1280, 720}, 0.0f, 1.0f},      {{1920, 1080}, 0.0f, 1.5f},   {{1920, 1080}, 1.0f, 1.5f},
      {{2560, 720}, 0.0f, 2.0f},      {{2560, 720}, 1.0f, 1.0f},    {{2560, 720}, 0.5f, 1.41421f},
      {{640, 1440}, 0.5f, 1.0f},  {{1280, 1440}, 1.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    ui->SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ExpectRect(RectTransformUtility::GetScreenRect(*root()), {0, 0, c.screen.x, c.screen.y});
  }
}

TEST_F(RectLayout, AnchorsAndPivotGiveTheExpectedScreenRectAtTheCanvasScale) {
  ui->SetScreenSize({1920, 1080});  // scale 1.5: the canvas is 1280x720 units
  struct Case {
    const char* what;
    // The size is added to the span between the anchors: it is the full size when they coincide,
    // and a negative value is an inset when they stretch.
    Vector2 anchorMin, anchorMax, pivot, anchored, size;
    Rect screen;  // pixels, y down
  };
  // For the inset corner, the right edge is at 1280 - 10 = 1270 units and the left at 1070, so x
  // is 1070 * 1.5 = 1605; the top is 20 units down, or 30 pixels. Stretched along the bottom, the
  // width is (1280 - 40) * 1.5 = 1860.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {810, 465, 300, 150}},
      {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {1605, 30, 300, 150}},
      {"bottom-left pivot at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {200, 100},
       {1110, 315, 300, 150}},
      {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 80}, {30, 900, 1860, 120}},
      {"full screen with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {75, 75, 1770, 930}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = RectTransform::Create(c.what, root());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.anchored);
    Frame();
    ExpectRect(RectTransformUtility::GetScreenRect(*rt), c.screen);
  }
}

TEST_F(RectLayout, ChildrenFollowTheirAnchorsWhenTheParentChangesSize) {
  RectTransform* panel = Node("Panel", root(), {0, 0}, {400, 200});
  RectTransform* corner = Node("Corner", panel, {0, 0}, {20, 20});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-10, -10});
  // The panel's right edge is 200 from its centre, and the corner sits 10 inside it. At a width of
  // 600 the edge is at 300, which gives 290 below, with no frame run in between.
  EXPECT_EQ(corner->localPosition().x, 190.0f);
  panel->SetSizeDelta({600, 200});
  EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
  EXPECT_EQ(corner->localPosition().x, 290.0f);
}

TEST_F(RectLayout, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  RectTransform* panel = Node("Panel", root(), {0, 0}, {400, 200});
  RectTransform* item = Node("Item", panel, {0, 0}, {20, 20});
  item->SetAnchors({0, 0.5f}, {0, 0.5f});
  item->SetAnchoredPosition({30, 0});
  item->SetLocalPosition({-100, 40, 0});
  // The anchor is the middle of the panel's left edge, at x = -200, so a local x of -100 is 100
  // away from it.
  EXPECT_EQ(item->anchoredPosition(), (Vector2{100, 40}));
  panel->SetSizeDelta({200, 200});  // the left edge moves in by 100
  EXPECT_EQ(item->localPosition().x, 0.0f);

  // Re-parented keeping its world place: the anchored position is taken from the new parent.
  RectTransform* other = Node("Other", root(), {300, 0}, {100, 100});
  const Vector3 world = item->position();
  item->transform().SetParent(&other->transform(), true);
  EXPECT_NEAR(item->position().x, world.x, 1e-3f);
  // The new parent is centred at 640 + 300 and is 100 wide, so its left edge, where the item is
  // anchored, is at 890. The item stays at world x 640 and its anchored x becomes -250.
  EXPECT_NEAR(item->anchoredPosition().x, world.x - (640.0f + 300.0f - 50.0f), 1e-3f);
}

TEST_F(RectLayout, TheLayoutPassKeepsUpWithChangesBetweenFrames) {
  struct Case {
    const char* what;
    // The change is made between two layout passes. The rows show which value gives way: when the
    // parent changes, the anchored position holds and the local one is worked out again; when the
    // corner is moved directly, it is the other way round.
    void (*change)(RectTransform& panel, RectTransform& corner);
    Vector2 local;     // the corner's local position after the next pass
    Vector2 anchored;  // and its anchored position
  };
  const Case cases[] = {
      {"nothing", [](RectTransform&, RectTransform&) {}, {190, 90}, {-10, -10}},
      {"the parent grows", [](RectTransform& p, RectTransform&) { p.SetSizeDelta({600, 300}); }, {290, 140}, {-10, -10}},
      {"the corner moved directly", [](RectTransform&, RectTransform& c) { c.transform().SetLocalPosition({50, 0, 0}); },
       {50, 0}, {-150, -100}},
      {"the parent moved", [](RectTransform& p, RectTransform&) { p.transform().SetLocalPosition({-70, 5, 0}); },
       {190, 90}, {-10, -10}},
      {"put under a smaller rect, local values kept",
       [](RectTransform& p, RectTransform& c) {
         RectTransform* other = RectTransform::Create("Other", p.parentRect());
         other->SetSizeDelta({200, 100});
         other->SetAnchoredPosition({-300, 0});  // elsewhere, so the corner's world place changes
         c.transform().SetParent(&other->transform(), false);
       },
       {90, 40}, {-10, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* panel = Node(std::string("Panel ") + c.what, root(), {0, 0}, {400, 200});
    RectTransform* corner = Node("Corner", panel, {0, 0}, {20, 20});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});
    // This first pass settles the starting state, so the second one has to notice the change by
    // itself.
    ui->UpdateLayout();
    c.change(*panel, *corner);
    ui->UpdateLayout();
    EXPECT_EQ(Vector2(corner->localPosition().x, corner->localPosition().y), c.local);
    // Checks the world position too, against whatever the parent is now. A corner whose local
    // values stay the same must still move along when its parent moves.
    EXPECT_NEAR(corner->position().x, corner->parentRect()->position().x + c.local.x, 1e-3f);
    EXPECT_EQ(corner->anchoredPosition(), c.anchored);
  }
}

TEST_F(RectLayout, StretchedRectsFollowEveryChangeAbove) {
  RectTransform* panel = Node("Panel", root(), {0, 0}, {400, 200});
  RectTransform* fill = Node("Fill", panel, {0, 0}, {-20, -20});
  fill->SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(fill->rect().size(), (Vector2{380, 180}));
  panel->SetSizeDelta({300, 100});  // the parent's own size
  EXPECT_EQ(fill->rect().size(), (Vector2{280, 80}));
  // Both screen ratios are 0.5, so the canvas keeps its 1280x720 units, and the fill below becomes
  // 1260x700 units, not 620x340.
  ui->SetScreenSize({640, 360});  // the canvas above: a stretched panel follows the screen
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetSizeDelta({0, 0});
  Frame();
  EXPECT_EQ(fill->rect().size(), (Vector2{1260, 700}));
  RectTransform* other = Node("Other", root(), {0, 0}, {100, 50});
  fill->transform().SetParent(&other->transform(), false);  // another parent
  EXPECT_EQ(fill->rect().size(), (Vector2{80, 30}));
  // A parent that had no rect yet gets one.
  GameObject* plain = GameObject::Create("Plain", &root()->transform());
  fill->transform().SetParent(&plain->transform(), false);
  // Under a parent without a rect there is nothing to stretch over, so only the size delta is
  // left.
  EXPECT_EQ(fill->rect().size(), (Vector2{-20, -20}));
  // Giving the existing parent a rect must reach a child that is already under it: 60 - 20 = 40.
  plain->AddComponent<RectTransform>()->SetSizeDelta({60, 60});
  EXPECT_EQ(fill->rect().size(), (Vector2{40, 40}));
}

TEST_F(RectLayout, ScreenPointsConvertIntoLocalSpaceWithYUp) {
  RectTransform* panel = Node("Panel", root(), {100, 50}, {200, 100});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {740, 310}, local));
  EXPECT_NEAR(local.x, 0.0f, 1e-4f);
  EXPECT_NEAR(local.y, 0.0f, 1e-4f);
  // The panel's centre is at screen (740, 310). Ten pixels right and ten up, which is a smaller
  // screen y, give (10, 10).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {750, 300}, local));
  EXPECT_NEAR(local.x, 10.0f, 1e-4f);
  EXPECT_NEAR(local.y, 10.0f, 1e-4f) << "up on the screen is up in the rect";
  // The panel covers x 640 to 840 and y 260 to 360, so these two points lie one pixel either side
  // of its right edge.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {839, 261}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {841, 261}));
  // A scale of zero flattens the rect to a line, so a screen point has no single local point and
  // the conversion must report failure.
  panel->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {740, 310}, local));
}

TEST_F(RectLayout, RotatedRectsHitAndConvertAlongTheirOwnAxes) {
  RectTransform* bar = Node("Bar", root(), {0, 0}, {200, 20});
  bar->transform().SetLocalEulerAngles({0, 0, 90});  // now upright on the screen
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*bar, {640, 280}));
  // This point would be inside the bar if it were not turned, as it then spans x 540 to 740.
  // Upright, it covers only 630 to 650.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*bar, {720, 360}));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*bar, {640, 300}, local));
  EXPECT_NEAR(local.x, 60.0f, 1e-3f);  // 60 pixels up the screen is +x for a quarter turn left
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
