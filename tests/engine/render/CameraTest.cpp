/*
 * Checks the orthographic camera's conversions between world, screen and viewport, its culling,
 * and how Camera::main picks a camera. The conversion tests install a NullRenderBackend of a
 * chosen size, since the camera takes its aspect from there unless one is set, and compare with
 * values worked out by hand. World and viewport y point up while screen y points down, which is
 * where most sign mistakes would show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct ConversionCase {
  int width, height;
  float size;
  Vector3 cameraPos;
  Vector3 world;
  Vector3 screen;  // pixels, y down; z = distance in front of the camera
};

TEST(Camera, WorldAndScreenPointsAtAGivenSizeAndAspect) {
  // In the fourth case the point is 4.44 units right of the camera; at 720 / 10 = 72 pixels a unit
  // that is 320 pixels, so x is 640 + 320 = 960. In the last one the depth is 2 - (-5) = 7.
  const ConversionCase cases[] = {
      // 16:9, size 5: the view is 2 * 5 * 16/9 = 17.78 units wide and 10 high.
      {1280, 720, 5.0f, {0, 0, -10}, {0, 0, 0}, {640, 360, 10}},
      {1280, 720, 5.0f, {0, 0, -10}, {0, 5, 0}, {640, 0, 10}},
      {1280, 720, 5.0f, {0, 0, -10}, {-5.0f * 16 / 9, -5, 0}, {0, 720, 10}},
      {1280, 720, 5.0f, {10, 2, -10}, {10 + 8.8888889f / 2, 2, 0}, {960, 360, 10}},
      // 4:3 at size 2.5: one unit is 720 / 5 = 144 pixels.
      {960, 720, 2.5f, {0, 0, -10}, {1, -1, 0}, {480 + 144, 360 + 144, 10}},
      {960, 720, 2.5f, {3, 0, -5}, {3, 0, 2}, {480, 360, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " size " + std::to_string(c.size));
    Engine engine;
    RenderSystem::Install(engine, std::make_unique<NullRenderBackend>(c.width, c.height));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    cam->transform().SetPosition(c.cameraPos);
    EXPECT_FLOAT_EQ(cam->aspect(), float(c.width) / float(c.height));
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    // The way back needs the depth in screen.z to recover the world z.
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST(Camera, ViewportIsNormalisedFromTheBottomLeft) {
  Engine engine;
  RenderSystem::Install(engine, std::make_unique<NullRenderBackend>(800, 400));
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->orthographicSize = 2.0f;
  // Size 2 at 800x400 shows 8 by 4 units around the origin, so the bottom-left corner is (-4, -2).
  ExpectNear(cam->ViewportToWorldPoint({0, 0, 0}), {-4, -2, 0});
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {4, 2, 0});
  // (2 + 4) / 8 and (1 + 2) / 4 are both 0.75.
  ExpectNear(cam->WorldToViewportPoint({2, 1, 0}), {0.75f, 0.75f, 0});
  // y turns over between the two spaces: 0.25 from the bottom is 0.75 * 400 = 300 pixels from the
  // top.
  ExpectNear(cam->ViewportToScreenPoint({0.25f, 0.25f, 0}), {200, 300, 0});
  ExpectNear(cam->ScreenToViewportPoint({200, 300, 0}), {0.25f, 0.25f, 0});
  // A set aspect overrides the screen's.
  cam->SetAspect(1.0f);
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {2, 2, 0});
}

TEST(Camera, RotationTurnsTheViewAndCullingFollowsIt) {
  Engine engine;
  RenderSystem::Install(engine, std::make_unique<NullRenderBackend>(1000, 1000));
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->orthographicSize = 1.0f;
  cam->transform().SetRotation(Quaternion::Euler(0, 0, 90));  // the camera's up is world -x
  ExpectNear(cam->WorldToScreenPoint({-1, 0, 0}), {500, 0, 0});
  // The view is 2 units wide over 1000 pixels. The right edge lies one unit along the camera's
  // right, which is world +y after the turn.
  ExpectNear(cam->ScreenToWorldPoint({1000, 500, 0}), {0, 1, 0});

  cam->transform().SetRotation(Quaternion::identity());
  // The view now spans -1 to 1 on both axes, and the second argument of Bounds is the full size. A
  // box at 1.2 reaches in to 0.95 and is seen; one at 1.3 stops at 1.05 and is not.
  EXPECT_TRUE(cam->IsVisible(Bounds({0.9f, 0, 0}, {0.5f, 0.5f, 0})));
  EXPECT_TRUE(cam->IsVisible(Bounds({1.2f, 1.2f, 0}, {0.5f, 0.5f, 0})));  // a corner overlaps
  EXPECT_FALSE(cam->IsVisible(Bounds({1.3f, 0, 0}, {0.5f, 0.5f, 0})));
  // The top edge is at -2 + 0.95 = -1.05, just below the view.
  EXPECT_FALSE(cam->IsVisible(Bounds({0, -2, 0}, {1, 1.9f, 0})));
}

TEST(Camera, MainPrefersTheTaggedCameraAndScreenFollowsTheBackend) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);  // no render system: the default size
  auto* first = GameObject::Create("a")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  auto* tagged = GameObject::Create("b")->AddComponent<Camera>();
  tagged->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // A disabled camera is passed over even when it has the tag.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);

  RenderSystem::Install(engine, std::make_unique<NullRenderBackend>(640, 480));
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 480);
  // The camera was made before the backend was installed, yet its aspect follows the new size.
  EXPECT_FLOAT_EQ(first->aspect(), 640.0f / 480.0f);
}

// The main camera is asked for many times a frame and remembered between the asks: every change
// to the remembered one (disabled, deactivated, untagged, destroyed) is seen at the next ask.
TEST(Camera, MainFollowsEveryChangeToTheRememberedCamera) {
  Engine engine;
  // Enabled but untagged, so it is the answer whenever the tagged camera drops out.
  auto* fallback = GameObject::Create("fallback")->AddComponent<Camera>();
  struct Case {
    const char* what;
    std::function<void(Camera&)> change;
  };
  const Case cases[] = {
      {"disabled", [](Camera& c) { c.SetEnabled(false); }},
      {"object deactivated", [](Camera& c) { c.gameObject().SetActive(false); }},
      {"untagged", [](Camera& c) { c.gameObject().SetTag("Untagged"); }},
      {"destroyed", [](Camera& c) { Object::Destroy(&c.gameObject()); }},
  };
  for (const Case& c : cases) {
    // Each case adds a new tagged camera. The one from the untagged case stays enabled, so in the
    // last case the older fallback must still win over it.
    auto* tagged = GameObject::Create("main")->AddComponent<Camera>();
    tagged->gameObject().SetTag("MainCamera");
    ASSERT_EQ(Camera::main(), tagged) << c.what;
    ASSERT_EQ(Camera::main(), tagged) << c.what << ": asked again";
    c.change(*tagged);
    // Must hold at once, even for a destroyed object, before a frame has run.
    EXPECT_EQ(Camera::main(), fallback) << c.what;
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(), fallback) << c.what << ", a frame later";
  }
}

}  // namespace
}  // namespace engine
