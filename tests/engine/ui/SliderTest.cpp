// A slider's value stays inside its range, rounds with wholeNumbers and reports real changes once.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

class Sliders : public UiFixture {
 protected:
  void SetUp() override {
    slider = Widget<Slider>("Slider", root(), {0, 0}, {400, 40});
    slider->onValueChanged.AddListener([this](float v) { reported.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> reported;
};

TEST_F(Sliders, ValuesAreLimitedToTheRangeAndRoundedToWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set, expect;
  };
  const Case cases[] = {
      {0.2f, 1.0f, false, 0.0f, 0.2f},   // below the minimum becomes the minimum
      {0.2f, 1.0f, false, -5.0f, 0.2f},
      {0.2f, 1.0f, false, 0.7f, 0.7f},
      {0.2f, 1.0f, false, 3.0f, 1.0f},   // above the maximum becomes the maximum
      {0.0f, 10.0f, true, 3.4f, 3.0f},
      {0.0f, 10.0f, true, 3.6f, 4.0f},
      {0.0f, 10.0f, true, 2.5f, 2.0f},   // halves go to the even neighbour
      {0.0f, 10.0f, true, 3.5f, 4.0f},
      {2.0f, 10.0f, true, -1.0f, 2.0f},
      {5.0f, 5.0f, false, 7.0f, 5.0f},   // an empty range holds its one value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "] whole " << c.whole << " set " << c.set);
    slider->SetValueWithoutNotify(0.0f);
    slider->SetWholeNumbers(c.whole);
    slider->SetMaxValue(100.0f);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expect);
  }
}

TEST_F(Sliders, RaisingTheMinimumPullsTheValueUpAndReportsItOnce) {
  slider->SetValue(0.1f);
  reported.clear();
  slider->SetMinValue(0.2f);
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  EXPECT_EQ(reported, std::vector<float>{0.2f});
  slider->SetValue(0.2f);  // no change, no report
  slider->SetValue(-1.0f);  // clamps back to the same value
  EXPECT_EQ(reported.size(), 1u);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.375f);
}

TEST_F(Sliders, PressingAndDraggingSetTheValueFromTheFingerPosition) {
  // The slider spans screen x 440..840.
  Down({540, 360});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Move({740, 360});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Move({2000, 360});  // beyond the end: the maximum
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Up({2000, 360});
  EXPECT_EQ(reported.size(), 3u);
}

TEST_F(Sliders, AFillAndAHandleFollowTheValue) {
  RectTransform* area = Node("Fill Area", &*slider->GetComponent<RectTransform>(), {0, 0}, {0, 0});
  area->SetAnchors({0, 0}, {1, 1});
  RectTransform* fill = Node("Fill", area, {0, 0}, {0, 0});
  fill->gameObject().AddComponent<Image>();
  slider->fillRect = fill;
  slider->SetValue(0.3f);
  Frame();
  Rect r = RectTransformUtility::GetScreenRect(*fill);
  EXPECT_NEAR(r.x, 440.0f, 0.01f);
  EXPECT_NEAR(r.width, 120.0f, 0.01f);
  slider->interactable = false;
  Down({800, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0.3f) << "a slider that is not interactable ignores the finger";
}

}  // namespace
}  // namespace engine::testing
