// HSL colour: conversions both ways and the normalising property writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tuning/HSLColor.h"

namespace {

using engine::Color;

// One conversion to RGB. A tolerance of 0 selects exact comparison, used for the greys; the pure
// colours allow for rounding in the hue arithmetic.
struct ToRgbCase {
  const char* name;
  HSLColor hsl;
  Color rgb;
  float tolerance;  // 0: exact
};

class HslToRgbTest : public ::testing::TestWithParam<ToRgbCase> {};

// Alpha is checked apart from the tolerance: HSL stores none, so the result must be exactly 1.
TEST_P(HslToRgbTest, GivesTheOpaqueColour) {
  const ToRgbCase& c = GetParam();
  const Color got = c.hsl.ToRGB();
  if (c.tolerance == 0.0f) {
    EXPECT_EQ(got, c.rgb);
  } else {
    EXPECT_NEAR(got.r, c.rgb.r, c.tolerance);
    EXPECT_NEAR(got.g, c.rgb.g, c.tolerance);
    EXPECT_NEAR(got.b, c.rgb.b, c.tolerance);
  }
  EXPECT_EQ(got.a, 1.0f);
}

// With saturation 0 the lightness becomes all three channels, so hues 200 and 0 give the same
// grey.
INSTANTIATE_TEST_SUITE_P(Cases, HslToRgbTest,
                         ::testing::Values(ToRgbCase{"Red", {0, 1, 0.5f}, Color::red(), 1e-6f},
                                           ToRgbCase{"Green", {120, 1, 0.5f}, Color::green(), 1e-6f},
                                           ToRgbCase{"Blue", {240, 1, 0.5f}, Color::blue(), 1e-6f},
                                           ToRgbCase{"GreyOfAnyHue", {200, 0, 0.3f}, {0.3f, 0.3f, 0.3f, 1}, 0.0f},
                                           ToRgbCase{"GreyOfHueZero", {0, 0, 0.3f}, {0.3f, 0.3f, 0.3f, 1}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FromRgbCase {
  const char* name;
  Color rgb;
  float hue, saturation, lightness;
};

class HslFromRgbTest : public ::testing::TestWithParam<FromRgbCase> {};

TEST_P(HslFromRgbTest, GivesHueSaturationAndLightness) {
  const FromRgbCase& c = GetParam();
  const HSLColor hsl = HSLColor::HSLFromRGB(c.rgb);
  EXPECT_FLOAT_EQ(hsl.hue(), c.hue);
  EXPECT_FLOAT_EQ(hsl.saturation(), c.saturation);
  EXPECT_FLOAT_EQ(hsl.lightness(), c.lightness);
}

// White and black have equal channels, so hue and saturation are 0 by rule; for white the upper
// saturation formula would divide by zero. Light red has lightness (0.8 + 0.4) / 2 = 0.6 and
// saturation 0.4 / (2 - 1.2) = 0.5, where the lower formula would give 0.33.
INSTANTIATE_TEST_SUITE_P(Cases, HslFromRgbTest,
                         ::testing::Values(FromRgbCase{"Red", Color::red(), 0, 1, 0.5f},
                                           FromRgbCase{"Blue", Color::blue(), 240, 1, 0.5f},
                                           FromRgbCase{"Magenta", {1, 0, 1, 1}, 300, 1, 0.5f},
                                           FromRgbCase{"White", Color::white(), 0, 0, 1},
                                           FromRgbCase{"Black", Color::black(), 0, 0, 0},
                                           // Lightness above one half takes the other saturation rule.
                                           FromRgbCase{"LightRed", {0.8f, 0.4f, 0.4f, 1}, 0, 0.5f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HslColorTest, AlphaIsDroppedOnTheWayInAndOpaqueOnTheWayOut) {
  HSLColor hsl;
  hsl.FromRGB({0.2f, 0.5f, 0.7f, 0.4f});
  EXPECT_EQ(hsl.ToRGB().a, 1.0f);
}

// Black has no hue of its own, so the conversion must write zeros and not leave the earlier 100
// and 0.7 standing.
TEST(HslColorTest, FromRgbOverwritesAnEarlierValue) {
  HSLColor hsl(100, 0.7f, 0.2f);
  hsl.FromRGB(Color::black());
  EXPECT_EQ(hsl.hue(), 0.0f);
  EXPECT_EQ(hsl.saturation(), 0.0f);
  EXPECT_EQ(hsl.lightness(), 0.0f);
}

struct HueCase {
  float written;
  float stored;
};

class HslHueTest : public ::testing::TestWithParam<HueCase> {};

TEST_P(HslHueTest, WrapsIntoTheCircle) {
  HSLColor hsl;
  hsl.SetHue(GetParam().written);
  EXPECT_FLOAT_EQ(hsl.hue(), GetParam().stored);
}

// Both 0 and 360 can be stored: 360 stays as written and -360 becomes 360, while 720 becomes 0.
// Other values wrap, as -400 leaves -40 and then 320. Code comparing hues must treat 0 and 360 as
// the same angle.
INSTANTIATE_TEST_SUITE_P(Cases, HslHueTest,
                         ::testing::Values(HueCase{400, 40}, HueCase{720, 0}, HueCase{-30, 330}, HueCase{-360, 360},
                                           HueCase{360, 360}, HueCase{0, 0}, HueCase{123.5f, 123.5f},
                                           HueCase{-400, 320}));

// Unlike the hue, these two stop at the ends of 0 to 1 and do not wrap.
TEST(HslColorTest, SaturationAndLightnessAreLimited) {
  HSLColor hsl;
  hsl.SetSaturation(1.5f);
  hsl.SetLightness(-0.5f);
  EXPECT_EQ(hsl.saturation(), 1.0f);
  EXPECT_EQ(hsl.lightness(), 0.0f);
}

// The constructor follows the same rules: 400 wraps to 40, -1 rises to 0 and 2 drops to 1.
TEST(HslColorTest, TheConstructorNormalisesLikeThePropertyWrites) {
  const HSLColor hsl(400, -1, 2);
  EXPECT_FLOAT_EQ(hsl.hue(), 40.0f);
  EXPECT_EQ(hsl.saturation(), 0.0f);
  EXPECT_EQ(hsl.lightness(), 1.0f);
  // The clear constant has no transparency to pass on, so it converts to opaque black.
  EXPECT_EQ(HSLColor::clear.ToRGB(), Color::black());
}

}  // namespace
