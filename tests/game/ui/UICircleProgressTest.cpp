// The ring's mesh: empty at 0, closed at 1, the last segment ending exactly at the progress.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICircleProgress.h"

using GameUI::UICircleProgress;

namespace {

// The clockwise angle from the top of a vertex, as a fraction of a turn in [0, 1).
float TurnOf(const engine::Vector3& p) {
  float a = std::atan2(p.x, p.y) / (2.0f * std::numbers::pi_v<float>);
  return a < 0.0f ? a + 1.0f : a;
}

class UICircleProgressTest : public ::testing::Test {
 protected:
  engine::VertexHelper Mesh(float progress, int points) {
    auto* ring = engine::RectTransform::Create("Ring")->gameObject().AddComponent<UICircleProgress>();
    ring->points = points;
    ring->SetProgress(progress);
    engine::VertexHelper vh;
    ring->BuildMesh(vh);
    return vh;
  }
  engine::Engine engine;
};

TEST_F(UICircleProgressTest, NothingAtZeroAndAClosedRingAtOne) {
  EXPECT_EQ(Mesh(0.0f, 100).currentIndexCount(), 0);
  EXPECT_EQ(Mesh(-0.5f, 100).currentVertCount(), 0);
  for (int points : {100, 2}) {  // fewer than three segments are taken as three
    SCOPED_TRACE(points);
    const engine::VertexHelper vh = Mesh(1.0f, points);
    const int segments = std::max(points, 3);
    ASSERT_EQ(vh.currentIndexCount(), segments * 6);
    const auto& v = vh.vertices();
    EXPECT_NEAR(v.front().position.x, v[v.size() - 2].position.x, 1e-3f);
    EXPECT_NEAR(v.front().position.y, v[v.size() - 2].position.y, 1e-3f);
    EXPECT_NEAR(v[1].position.y, 105.0f, 1e-3f);  // outer edge: radius + width / 2
    EXPECT_NEAR(v[0].position.y, 95.0f, 1e-3f);
  }
}

TEST_F(UICircleProgressTest, BetweenSegmentBoundariesTheLastSegmentEndsAtTheProgress) {
  for (float progress : {0.254f, 0.256f, 0.5f, 0.999f}) {
    SCOPED_TRACE(progress);
    const engine::VertexHelper vh = Mesh(progress, 100);
    const auto& v = vh.vertices();
    const int n = static_cast<int>(std::nearbyint(progress * 100.0f));
    ASSERT_EQ(vh.currentVertCount(), 2 * (n + 1));
    EXPECT_NEAR(TurnOf(v.back().position), progress, 1e-4f);
    EXPECT_NEAR(TurnOf(v[v.size() - 4].position), static_cast<float>(n - 1) / 100.0f, 1e-4f);
  }
}

}  // namespace
