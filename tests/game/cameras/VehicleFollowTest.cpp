// The race camera: framing and offset from rest to full speed, the shake's period and distance,
// following at once without smoothing, and the lag while the car accelerates hard.
#include <cmath>
#include <vector>

#include "CameraFixture.h"
#include "cameras/VehicleFollow.h"

namespace {

using VehicleFollowTest = CameraFixture<Cameras::VehicleFollow>;

struct SpeedCase {
  float speed;   // world units per second
  float scale;   // screen fraction the 4-unit car fills
  float offset;  // horizontal camera offset between center (0) and center2 (4)
};

TEST_F(VehicleFollowTest, ZoomAndOffsetMoveFromRestToFullSpeed) {
  for (SpeedCase c : {SpeedCase{0.0f, 0.8f, 0.0f}, SpeedCase{25.0f, 0.65f, 2.0f}, SpeedCase{50.0f, 0.5f, 4.0f},
                      SpeedCase{80.0f, 0.5f, 4.0f}}) {
    controller->center = {0.0f, 0.0f};
    controller->center2 = {4.0f, 0.0f};
    controller->lerpX = false;
    controller->SetTarget(&MakeTarget(4.0f, true)->transform());
    body->SetVelocity({c.speed, 0.0f});
    engine.RunFrames(240, kFrame);
    EXPECT_NEAR(camera->orthographicSize, 2.0f / c.scale / kAspect, 1e-3f) << c.speed;
    // Without horizontal smoothing the camera stands exactly at the desired x.
    EXPECT_NEAR(controller->transform().position().x - body->gameObject().transform().position().x, c.offset, 1e-3f)
        << c.speed;
  }
}

TEST_F(VehicleFollowTest, ShakeTargetsComeEveryPeriodAtTheirDistance) {
  struct Case {
    float speed, period, force;
  };
  for (Case c : {Case{0.0f, 0.2f, 0.05f}, Case{50.0f, 0.08f, 0.15f}}) {
    auto& s = controller->shakeEffect;
    s = {};
    s.enabled = true;
    s.minForce = 0.05f;
    controller->SetTarget(&MakeTarget(4.0f, true)->transform());
    body->SetVelocity({c.speed, 0.0f});
    engine.RunFrames(30, kFrame);  // the speed settles into the camera's first updates
    std::vector<float> times;
    for (int i = 0; i < 120; ++i) {
      const float before = s.lastUpdate;
      engine.Frame(kFrame);
      if (s.lastUpdate != before) {
        times.push_back(s.lastUpdate);
        EXPECT_NEAR(s.targetExtraPos.magnitude(), c.force, 1e-4f) << c.speed;
      }
    }
    ASSERT_GE(times.size(), 3u) << c.speed;
    for (std::size_t i = 1; i < times.size(); ++i) {
      const float gap = times[i] - times[i - 1];
      EXPECT_GE(gap, c.period - 1e-4f) << c.speed;
      EXPECT_LT(gap, c.period + kFrame + 1e-4f) << c.speed;
    }
  }
}

TEST_F(VehicleFollowTest, HardAccelerationFromRestSlowsTheFollowingToTheMinimumRatio) {
  struct Case {
    float startSpeed;  // world units per second
    float ratio;       // share of the normal following factor
  };
  // 12 units/s² is past maxAcceleration; from 50 km/h on the lag has faded out.
  for (Case c : {Case{0.0f, 0.2f}, Case{50.0f / 3.6f, 1.0f}}) {
    controller->accelerationEffect = {};
    controller->accelerationEffect.enabled = true;
    controller->accelerationEffect.smoothnessLerp = 0.001f;  // the estimate is this frame's
    controller->lerp = 1.0f;
    controller->SetTarget(&MakeTarget(4.0f, true)->transform());
    controller->oldVelocity = {c.startSpeed, 0.0f};
    controller->transform().SetPosition({-10.0f, 0.0f, -10.0f});
    body->SetVelocity({c.startSpeed + 12.0f * kFrame, 0.0f});
    const float before = controller->transform().position().x;
    engine.Frame(kFrame);
    const float targetX = body->gameObject().transform().position().x;
    const float moved = controller->transform().position().x - before;
    // The normal factor is frame / lerp; the lag scales it.
    EXPECT_NEAR(moved / ((targetX - before) * kFrame / controller->lerp), c.ratio, 0.02f) << c.startSpeed;
  }
}

}  // namespace
