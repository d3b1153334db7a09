// A drag moves the content; released, it glides on with a velocity that decays, and the edges
// hold it (elastic or clamped).
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine::testing {
namespace {

class Scrolling : public UiFixture {
 protected:
  // A 400x100 view in the middle of the screen over a 1600x100 strip whose left edge starts at
  // the view's left edge.
  void SetUp() override {
    view = Node("View", root(), {0, 0}, {400, 100});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    content = Node("Content", view, {0, 0}, {1600, 100});
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->vertical = false;
    scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p.x); });
  }
  float x() { return content->anchoredPosition().x; }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<float> positions;
};

TEST_F(Scrolling, ADragMovesTheContentAndLeavesAVelocityThatDecaysWithInertia) {
  Down({700, 360});
  for (int i = 1; i <= 10; ++i) Move({700.0f - 20.0f * float(i), 360});  // 20 px per frame: 1200 px/s
  const float atRelease = x();
  EXPECT_LT(atRelease, -150.0f);
  EXPECT_GT(atRelease, -200.0f);
  Up({500, 360});

  const float v0 = scroll->velocity().x;
  EXPECT_LT(v0, -600.0f) << "the finger moved left at 1200 units per second";
  float previousSpeed = std::fabs(v0), previousX = x();
  for (int i = 0; i < 30; ++i) {
    Frame();
    const float speed = std::fabs(scroll->velocity().x);
    EXPECT_LT(speed, previousSpeed);
    EXPECT_LT(x(), previousX) << "the content glides on to the left";
    previousSpeed = speed;
    previousX = x();
  }
  // Half a second later the speed has fallen by decelerationRate^0.5.
  EXPECT_NEAR(previousSpeed / std::fabs(v0), std::pow(0.135f, 0.5f), 0.02f);
  Frame(60 * 6);
  EXPECT_EQ(scroll->velocity().x, 0.0f);
  EXPECT_GE(x(), -1200.0f) << "the content never rests past its right edge";
  EXPECT_FALSE(positions.empty());
  EXPECT_GT(positions.back(), 0.0f);
}

TEST_F(Scrolling, WithoutInertiaTheContentStopsWhereTheFingerLeftIt) {
  scroll->inertia = false;
  DragTo({700, 360}, {500, 360}, 10);
  const float stopped = x();
  Frame(30);
  EXPECT_EQ(x(), stopped);
  EXPECT_EQ(scroll->velocity().x, 0.0f);
}

TEST_F(Scrolling, AnElasticEdgeGivesWayAndSpringsBack) {
  DragTo({500, 360}, {700, 360}, 10);  // pulls the strip's left edge into the view
  EXPECT_GT(x(), 0.0f);
  EXPECT_LT(x(), 190.0f) << "an elastic edge gives less than the finger moved";
  Frame(120);
  EXPECT_NEAR(x(), 0.0f, 0.5f);
}

TEST_F(Scrolling, AClampedEdgeHoldsTheContent) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  DragTo({500, 360}, {700, 360}, 10);
  EXPECT_EQ(x(), 0.0f);
  for (int i = 0; i < 5; ++i) DragTo({830, 360}, {450, 360}, 10);  // far past the right end
  EXPECT_NEAR(x(), -1200.0f, 0.01f);
  Frame(120);
  EXPECT_NEAR(x(), -1200.0f, 0.01f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(Scrolling, NormalizedPositionPlacesTheContent) {
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(x(), -600.0f, 0.01f);
  scroll->SetNormalizedPosition({1.0f, 0.0f});
  EXPECT_NEAR(x(), -1200.0f, 0.01f);
  EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-4f);
}

// Like a snapping carousel beside the scroll view: it wants to know when the finger holds the strip.
class DragWatcher : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  int begins = 0, ends = 0;
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

TEST_F(Scrolling, OtherComponentsOnTheViewSeeTheDragBeginAndEnd) {
  auto* watcher = view->gameObject().AddComponent<DragWatcher>();
  Down({700, 360});
  Move({695, 360});  // within the drag threshold: no drag yet
  EXPECT_EQ(watcher->begins, 0);
  Move({600, 360});
  EXPECT_EQ(watcher->begins, 1);
  EXPECT_TRUE(scroll->dragging());
  Up({600, 360});
  EXPECT_EQ(watcher->ends, 1);
  EXPECT_FALSE(scroll->dragging());
  Tap({700, 360});
  EXPECT_EQ(watcher->begins, 1) << "a tap is no drag";
}

TEST_F(Scrolling, MovementRunsOnRealTimeWhileTheGameIsPaused) {
  engine.time().timeScale = 0.0f;
  DragTo({700, 360}, {500, 360}, 10);
  const float released = x();
  Frame(10);
  EXPECT_LT(x(), released);
}

}  // namespace
}  // namespace engine::testing
