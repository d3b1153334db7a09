// The dial: its value at the angle limits, one degree per UI unit of sideways travel through the
// canvas scale, the clamp at the limits with the event still raised every drag frame, the picture
// turned with it, and the mouse wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "ui/RoundSlider.h"

namespace {

using engine::Vector2;
using GameUI::RoundSlider;

const Vector2 kDial{640, 360};

class RoundSliderTest : public engine::testing::UiFixture {
 protected:
  void Build(float startAngle) {
    engine::Image* face = Widget<engine::Image>("Dial", root(), {0, 0}, {200, 200});
    engine::RectTransform* needle = Node("Needle", &face->rectTransform(), {0, 0}, {20, 90});
    engine.BeginDeferActivation();
    slider = face->gameObject().AddComponent<RoundSlider>();
    slider->graphic = needle;
    slider->startAngle = startAngle;
    slider->onValueChangedEvent.Subscribe([this](engine::Object* sender, const RoundSlider::ValueChanged& args) {
      EXPECT_EQ(sender, slider);
      values.push_back(args.value);
    });
    engine.EndDeferActivation();
    Frame();
  }
  // The needle's world angle in degrees, in (-180, 180].
  float NeedleAngle() const {
    float z = slider->graphic->transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

  RoundSlider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(RoundSliderTest, StartsAtItsStartAngleAndReportsOnce) {
  struct Case {
    float start;
    float value;
  };
  for (const Case& c : {Case{-135, 1.0f}, Case{0, 0.5f}, Case{135, 0.0f}, Case{67.5f, 0.25f}}) {
    SCOPED_TRACE(c.start);
    values.clear();
    Build(c.start);
    EXPECT_FLOAT_EQ(slider->currentAngle, c.start);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], c.value);
    EXPECT_NEAR(NeedleAngle(), c.start, 1e-3f);
    engine::Object::Destroy(&slider->gameObject());
    Frame();
  }
}

TEST_F(RoundSliderTest, SidewaysTravelTurnsOneDegreePerCanvasUnit) {
  struct Case {
    float scaleFactor;
    float travel;  // screen pixels, to the right
    float angle;
  };
  for (const Case& c : {Case{1, 60, -60}, Case{2, 60, -30}, Case{1, -40, 40}, Case{0.5f, 20, -40}}) {
    SCOPED_TRACE(c.scaleFactor);
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = c.scaleFactor;
    Build(0);
    Down(kDial);
    Move(kDial + Vector2{c.travel * 0.5f, 7});
    Move(kDial + Vector2{c.travel, -30});  // vertical travel is ignored
    Up(kDial + Vector2{c.travel, -30});
    EXPECT_NEAR(slider->currentAngle, c.angle, 1e-3f);
    EXPECT_NEAR(slider->value(), 0.5f - c.angle / 270.0f, 1e-5f);
    EXPECT_NEAR(NeedleAngle(), c.angle, 1e-2f);
    engine::Object::Destroy(&slider->gameObject());
    Frame();
  }
}

TEST_F(RoundSliderTest, ClampsAtItsLimitsAndStillReportsEveryDragFrame) {
  Build(0);
  Down(kDial);
  values.clear();
  // Left to right across the whole screen: at most maxAngle - minAngle of turn.
  Move({0, 360});
  EXPECT_FLOAT_EQ(slider->currentAngle, 135.0f);
  Move({1280, 360});
  EXPECT_FLOAT_EQ(slider->currentAngle, -135.0f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  const std::size_t reported = values.size();
  Frame(3);  // still held, not moving: the value is reported again, unchanged
  Move({1279, 360});
  EXPECT_FLOAT_EQ(slider->currentAngle, -134.0f);
  Move({1280, 360});
  EXPECT_FLOAT_EQ(slider->currentAngle, -135.0f);
  EXPECT_EQ(values.size(), reported + 5);
  for (std::size_t i = reported; i < reported + 3; ++i) EXPECT_FLOAT_EQ(values[i], 1.0f);
  Up({1280, 360});
  const std::size_t released = values.size();
  Move({100, 360});
  Frame(3);
  EXPECT_EQ(values.size(), released);
  EXPECT_FLOAT_EQ(slider->currentAngle, -135.0f);
}

TEST_F(RoundSliderTest, TheWheelTurnsItInsideTheLimits) {
  Build(120);
  input->InjectMouseMove(kDial);
  Frame();
  input->InjectMouseScroll({0, 1});  // away from the user raises the value
  Frame();
  EXPECT_FLOAT_EQ(slider->currentAngle, 110.0f);
  input->InjectMouseScroll({0, -3});
  Frame();
  EXPECT_FLOAT_EQ(slider->currentAngle, 135.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace
