// The framing camera: the size that fits a target's width, the snap of a short time constant,
// the re-measure on a target change and the offset from the bounds centre.
#include "CameraFixture.h"
#include "cameras/TargetFocus.h"

namespace {

using TargetFocusTest = CameraFixture<Cameras::TargetFocus>;
using Cameras::TargetFocus;

TEST_F(TargetFocusTest, SettlesAtTheSizeThatFitsTheTargetWidth) {
  struct Case {
    float width, targetScale, expected;
  };
  // 4 units at 0.8 on 16:9: 4 x 0.5 / 0.8 / (16/9).
  for (Case c : {Case{4.0f, 0.8f, 1.40625f}, Case{4.0f, 0.5f, 2.25f}, Case{8.0f, 0.8f, 2.8125f}}) {
    controller->targetScale = c.targetScale;
    controller->SetTarget(&MakeTarget(c.width)->transform());
    engine.RunFrames(240, kFrame);
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4f) << c.width << " at " << c.targetScale;
  }
}

TEST_F(TargetFocusTest, ATimeConstantShorterThanTheFrameSnapsInOneUpdate) {
  controller->lerp = 0.001f;
  controller->center = {1.0f, 2.0f};
  auto* target = MakeTarget(4.0f);
  target->transform().SetPosition({10.0f, -3.0f, 0.0f});
  controller->SetTarget(&target->transform());
  engine.Frame(kFrame);
  const engine::Vector3 p = controller->transform().position();
  EXPECT_FLOAT_EQ(p.x, 11.0f);
  EXPECT_FLOAT_EQ(p.y, -1.0f);
  EXPECT_FLOAT_EQ(p.z, -10.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 1.40625f);
}

TEST_F(TargetFocusTest, ChangingTheTargetMeasuresItsBoundsAtOnce) {
  controller->SetTarget(&MakeTarget(2.0f)->transform());
  EXPECT_FLOAT_EQ(controller->targetBounds.extents.x, 1.0f);
  controller->SetTarget(&MakeTarget(6.0f)->transform());
  EXPECT_FLOAT_EQ(controller->targetBounds.extents.x, 3.0f);
}

TEST_F(TargetFocusTest, WithoutATargetTheCameraStaysWhereItIs) {
  controller->transform().SetPosition({3.0f, 4.0f, -10.0f});
  camera->orthographicSize = 7.0f;
  engine.RunFrames(10, kFrame);
  EXPECT_EQ(controller->transform().position().x, 3.0f);
  EXPECT_EQ(camera->orthographicSize, 7.0f);
}

TEST_F(TargetFocusTest, PhysicsStepModeUpdatesOncePerStep) {
  controller->updateType = TargetFocus::Updates::PerPhysicsStep;
  controller->lerp = 0.2f;
  auto* target = MakeTarget(4.0f);
  target->transform().SetPosition({10.0f, 0.0f, 0.0f});
  controller->SetTarget(&target->transform());
  engine.Frame(0.02f);  // exactly one physics step of 0.02 s: one tenth of the way
  EXPECT_NEAR(controller->transform().position().x, 1.0f, 1e-4f);
}

}  // namespace
