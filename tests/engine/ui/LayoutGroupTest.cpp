// A horizontal layout places children side by side with its spacing inside its padding.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::testing {
namespace {

// Builds a strip with a layout group and a row of 40-high items, sets the group's options, runs a
// frame and reads back where the items landed. Strip fills the shared item list in child order,
// and Left and Top turn an item's screen rect into a distance from the strip's top-left corner.
// Positions are read only after a Frame(), which is when a changed option takes effect.
class Layouts : public UiFixture {
 protected:
  // A 600x100 strip whose left edge is at canvas x 0 (screen 340) and top at screen 310.
  template <class Group>
  Group* Strip(std::vector<float> widths) {
    RectTransform* strip = Node("Strip", root(), {0, 0}, {600, 100});
    Group* g = strip->gameObject().AddComponent<Group>();
    for (std::size_t i = 0; i < widths.size(); ++i)
      items.push_back(Node("Item" + std::to_string(i), strip, {0, 0}, {widths[i], 40}));
    return g;
  }
  float Left(int i) { return RectTransformUtility::GetScreenRect(*items[i]).x - 340.0f; }
  float Top(int i) { return RectTransformUtility::GetScreenRect(*items[i]).y - 310.0f; }
  std::vector<RectTransform*> items;
};

TEST_F(Layouts, ChildrenSitSpacingApartInsideThePadding) {
  auto* g = Strip<HorizontalLayoutGroup>({100, 50, 80});
  g->spacing = 30;
  g->padding.left = 10;
  g->padding.top = 5;
  Frame();
  EXPECT_FLOAT_EQ(Left(0), 10.0f);
  // The padding, the first item and one gap: 10 + 100 + 30 = 140. The next item follows at 140 +
  // 50 + 30 = 220.
  EXPECT_FLOAT_EQ(Left(1), 140.0f);
  EXPECT_FLOAT_EQ(Left(2), 220.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Top(i), 5.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(items[i]->rect().height, 40.0f) << "sizes are left alone";
  // The gap counts only between items, so three items have two: 300 wide in all. The height is the
  // top padding plus one item, 5 + 40.
  EXPECT_EQ(g->preferredSize(), (Vector2{10 + 100 + 30 + 50 + 30 + 80, 45}));
}

TEST_F(Layouts, AlignmentPlacesTheRowAndEachChildAcrossIt) {
  struct Case {
    TextAnchor align;
    float firstLeft, top;
  };
  // Row of 100 + 20 + 100 = 220 in 600: 380 spare; 40 high in 100: 60 spare.
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},       {TextAnchor::MiddleCenter, 190, 30},
                        {TextAnchor::LowerRight, 380, 60},   {TextAnchor::UpperCenter, 190, 0}};
  auto* g = Strip<HorizontalLayoutGroup>({100, 100});
  g->spacing = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    g->childAlignment = c.align;
    Frame();
    EXPECT_FLOAT_EQ(Left(0), c.firstLeft);
    // The second child always starts one item and one gap after the first, 100 + 20, whatever the
    // alignment.
    EXPECT_FLOAT_EQ(Left(1), c.firstLeft + 120);
    EXPECT_FLOAT_EQ(Top(1), c.top);
  }
}

TEST_F(Layouts, HiddenChildrenTakeNoPlaceAndNewOnesJoinAtTheNextFrame) {
  auto* g = Strip<HorizontalLayoutGroup>({100, 100, 100});
  g->spacing = 10;
  items[1]->gameObject().SetActive(false);
  Frame();
  // The hidden item gives up its gap as well as its width: 100 + 10, not 100 + 10 + 10.
  EXPECT_FLOAT_EQ(Left(2), 110.0f);
  items.push_back(Node("Late", &*g->GetComponent<RectTransform>(), {0, 0}, {50, 40}));
  Frame();
  // The late item follows the third one: 110 + 100 + 10 = 220.
  EXPECT_FLOAT_EQ(Left(3), 220.0f);
}

TEST_F(Layouts, ForcedExpansionSharesTheSpareRoom) {
  auto* g = Strip<HorizontalLayoutGroup>({100, 100});
  g->childForceExpandWidth = true;
  g->childAlignment = TextAnchor::UpperCenter;
  Frame();
  // Two cells of 300 each, children of 100 centred in them.
  EXPECT_FLOAT_EQ(Left(0), 100.0f);
  EXPECT_FLOAT_EQ(Left(1), 400.0f);
  // Without this the children keep their width of 100 and are only placed within the cells; with
  // it they are resized to fill the 300.
  g->childControlWidth = true;
  Frame();
  EXPECT_FLOAT_EQ(items[0]->rect().width, 300.0f);
}

TEST_F(Layouts, AVerticalGroupStacksFromTheTop) {
  auto* g = Strip<VerticalLayoutGroup>({100, 100});
  g->spacing = 5;
  Frame();
  EXPECT_FLOAT_EQ(Top(0), 0.0f);
  // The items are 40 high, so the second starts at 40 + 5. The widths passed to Strip play no part
  // in the stacking.
  EXPECT_FLOAT_EQ(Top(1), 45.0f);
  EXPECT_FLOAT_EQ(Left(1), 0.0f);
}

}  // namespace
}  // namespace engine::testing
