// The zoom-and-pan controller: the wheel zooms about the pointer (the world point under it stays
// put) within the size limits, and a drag makes the world follow the pointer.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CameraZoomPan.h"

namespace engine::testing {
namespace {

class ZoomPan : public UiFixture {
 protected:
  ZoomPan() {
    GameObject* go = GameObject::Create("camera");
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 10.0f;
    go->transform().SetPosition({3, -2, -10});
    controller = go->AddComponent<CameraZoomPan>();
    Frame();  // Start: the size now is the largest view
  }
  Vector3 WorldAt(Vector2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 0}); }

  Camera* camera = nullptr;
  CameraZoomPan* controller = nullptr;
};

struct ZoomCase {
  Vector2 pointer;
  float notches;
  float expectedSize;
};

class ZoomCases : public ZoomPan, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomCases, KeepTheWorldPointUnderThePointer) {
  const ZoomCase& c = GetParam();
  const Vector3 before = WorldAt(c.pointer);
  input->InjectMouseMove(c.pointer);
  input->InjectMouseScroll({0, c.notches});
  Frame();
  EXPECT_NEAR(camera->orthographicSize, c.expectedSize, 1e-3f);
  const Vector3 after = WorldAt(c.pointer);
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Wheel, ZoomCases,
                         ::testing::Values(ZoomCase{{100, 600}, 1.0f, 10.0f / 1.2f},
                                           ZoomCase{{1200, 40}, 3.0f, 10.0f / (1.2f * 1.2f * 1.2f)},
                                           ZoomCase{{640, 360}, -2.0f, 10.0f},     // never wider than at the start
                                           ZoomCase{{10, 10}, 100.0f, 0.25f}));   // nor closer than the least size

TEST_F(ZoomPan, ADragMakesTheWorldFollowThePointer) {
  const Vector2 from{400, 300}, to{520, 250};
  const Vector3 grabbed = WorldAt(from);
  DragTo(from, to, 4);
  const Vector3 under = WorldAt(to);
  EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
  EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
