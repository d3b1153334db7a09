// Painting with the pointer in a small scene: a camera, one panel in the middle of the screen and a
// full-screen paint area whose press and release reach the painter, as the paint menu binds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "PainterFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"

namespace {

using engine::Color32;
using engine::Vector2;

// The camera shows 10 units over 720 pixels, so the 5-unit panel spans 360 screen pixels and one
// panel pixel is 3.6 screen pixels; the panel's centre is the screen's centre.
constexpr float kScreenPerPanelPixel = 720.0f / 10.0f / kPanelPixelsPerUnit;
const Vector2 kScreenCentre{640.0f, 360.0f};

// The screen point over panel pixel (x, y).
Vector2 OverPixel(float x, float y) {
  return {kScreenCentre.x + (x + 0.5f - kPanelSize / 2.0f) * kScreenPerPanelPixel,
          kScreenCentre.y - (y + 0.5f - kPanelSize / 2.0f) * kScreenPerPanelPixel};
}

class PainterStrokeTest : public engine::testing::UiFixture {
 protected:
  void SetUp() override {
    auto* cameraObject = engine::GameObject::Create("camera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5.0f;

    car = engine::GameObject::Create("car");
    panel = MakePanel(*car, "hood", engine::Color::white());
    painter = engine::GameObject::Create("painter")->AddComponent<TexturePainter2>();
    painter->SetDecal(PlaceDecal());
    painter->color = engine::Color::red();
    painter->intensity = 1.0f;
    painter->SetPaintableObject(panel);

    auto* area = Widget<engine::EventTrigger>("paint area", root(), {0.0f, 0.0f}, {1280.0f, 720.0f});
    using engine::EventTriggerType;
    area->AddListener(EventTriggerType::PointerDown, [this](engine::PointerEventData&) { painter->EnablePaint(); });
    area->AddListener(EventTriggerType::PointerUp, [this](engine::PointerEventData&) { painter->DisablePaint(); });
  }

  bool Painted(int x, int y) const {
    return painter->texturePixels()[std::size_t(y * kPanelSize + x)] != Color32{255, 255, 255, 255};
  }

  engine::GameObject* car = nullptr;
  PaintableObject* panel = nullptr;
  TexturePainter2* painter = nullptr;
};

TEST_F(PainterStrokeTest, AFastStrokeLandsWhereThePointerWentWithoutGaps) {
  // Across most of the panel in a single frame's move.
  Down(OverPixel(10, 49));
  Frame(6);
  Move(OverPixel(90, 49));
  Frame(6);
  Up(OverPixel(90, 49));

  for (int x = 12; x <= 88; ++x) EXPECT_TRUE(Painted(x, 49)) << "gap at column " << x;
  for (int y = 0; y < kPanelSize; ++y) {
    for (int x = 0; x < kPanelSize; ++x) {
      const bool nearPath = x >= 6 && x <= 94 && y >= 45 && y <= 53;
      if (!nearPath) {
        ASSERT_FALSE(Painted(x, y)) << "paint off the path at " << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(painter->undoCollection().size(), 1u) << "one stroke, one undo step";
  EXPECT_EQ(PixelsOf(*panel), painter->texturePixels());
}

struct HoldCase {
  const char* name;
  bool constant;
  int frames;  // frames the pointer stays down
  int stamps;  // at least this many; exactly when `exact`
  bool exact;
};

class PainterHoldTest : public PainterStrokeTest, public ::testing::WithParamInterface<HoldCase> {};

// Each stamp at half intensity halves the green of the pixel under the decal's centre, so the
// pixel counts the stamps.
TEST_P(PainterHoldTest, StampsAtMostEveryFrequencyAndOnceWithoutConstant) {
  const HoldCase& c = GetParam();
  painter->constant = c.constant;
  painter->intensity = 0.5f;
  Down(OverPixel(50, 50));
  Frame(c.frames - 1);
  Up(OverPixel(50, 50));

  int stamps = 0;
  for (int green = painter->texturePixels()[50 * kPanelSize + 50].g; green < 250; green = green * 2 + 1) ++stamps;
  if (c.exact) {
    EXPECT_EQ(stamps, c.stamps);
  } else {
    EXPECT_GE(stamps, c.stamps);
  }
}

// 60 frames a second against the default 0.05 s between stamps.
INSTANTIATE_TEST_SUITE_P(Cases, PainterHoldTest,
                         ::testing::Values(HoldCase{"TapShorterThanTheFrequency", true, 2, 0, true},
                                           HoldCase{"OnceWhileHeld", false, 30, 1, true},
                                           HoldCase{"ConstantWhileHeld", true, 30, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
