// A dragged window follows the finger and stays inside its parent.
#include <gtest/gtest.h>

#include "../../engine/ui/UiFixture.h"
#include "ui/WindowDragger.h"

using GameUI::WindowDragger;

namespace {

class WindowDraggerTest : public engine::testing::UiFixture {};

TEST_F(WindowDraggerTest, FollowsTheTouchAndStopsAtTheParentsEdges) {
  engine::RectTransform* area = Node("Area", root(), {0, 0}, {800, 600});
  engine::RectTransform* window = Node("Window", area, {0, 0}, {200, 100});
  auto* dragger = window->gameObject().AddComponent<WindowDragger>();
  Frame();
  struct Case {
    engine::Vector2 to;      // screen pixels, y down
    engine::Vector2 centre;  // the window's expected local position
  };
  // Grabbed 20 units right of its centre; the area's edges are at x ±400 and y ±300.
  for (const Case c : {Case{{760, 310}, {100, 50}}, Case{{1200, 360}, {300, 0}}, Case{{640, 700}, {-20, -250}}}) {
    input->InjectTouchDown(0, {660, 360});
    Frame();
    dragger->StartDrag();
    Move(c.to);
    Move(c.to);
    dragger->EndDrag();
    Up(c.to);
    EXPECT_NEAR(window->localPosition().x, c.centre.x, 0.5f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(window->localPosition().y, c.centre.y, 0.5f) << c.to.x << "," << c.to.y;
    window->SetLocalPosition({0, 0, 0});
  }
}

}  // namespace
