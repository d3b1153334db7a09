// The shift pulse: a frame drawn some time after a shift leaves the camera's size smaller by the
// pulse curve (nothing at the shift itself and from the pulse's end on); a second shift restarts it.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "cameras/GearShiftEffect.h"
#include "cameras/PlayerGearShifts.h"

namespace {

using GearShiftEffectTest = CameraFixture<Cameras::GearShiftEffect>;

constexpr float kSize = 5.0f;
constexpr float kStep = 0.05f;

// Past the pulse drawn at program start, then a shift.
void ShiftAfterStart(engine::Engine& engine) {
  for (int i = 0; i < 60; ++i) engine.Frame((1.0f / 60.0f));
  Cameras::PlayerGearShifts().Invoke(nullptr, 2);
}

TEST(GearShiftEffect, OneFrameShrinksTheSizeByTheCurve) {
  struct Case {
    float elapsed;
    float reduction;
  };
  const Case cases[] = {{0.0f, 0.0f}, {0.25f, 0.1f}, {0.5f, 0.0f}, {0.7f, 0.0f}};
  for (const Case& c : cases) {
    engine::Engine fresh;
    auto* go = engine::GameObject::Create("camera");
    auto* cam = go->AddComponent<engine::Camera>();
    go->AddComponent<Cameras::GearShiftEffect>();
    ShiftAfterStart(fresh);
    // Short frames up to the one drawn at `elapsed`, which alone is measured.
    const int frames = static_cast<int>(std::lround(c.elapsed / kStep));
    for (int i = 0; i + 1 < frames; ++i) fresh.Frame(kStep);
    cam->orthographicSize = kSize;
    fresh.Frame(frames > 0 ? kStep : 0.0f);
    EXPECT_NEAR(kSize - cam->orthographicSize, c.reduction, 1e-4f) << c.elapsed << " s after the shift";
  }
}

TEST_F(GearShiftEffectTest, ASecondShiftRestartsThePulse) {
  ShiftAfterStart(engine);
  engine.Frame(0.2f);
  Cameras::PlayerGearShifts().Invoke(nullptr, 3);
  camera->orthographicSize = kSize;
  engine.Frame(0.25f);  // 0.45 s after the first shift, where its pulse has nearly faded
  EXPECT_NEAR(kSize - camera->orthographicSize, 0.1f, 1e-4f);
}

}  // namespace
