/*
 * Converts colours between RGB and hue, saturation and lightness. The constructor passes its
 * values through the setters, which normalise them, while FromRGB writes the fields directly.
 * HSLToRGB derives two bounds from saturation and lightness, then Channel picks each of red, green
 * and blue between them from the hue.
 */
#include "tuning/HSLColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace {

// The float constants the conversion is defined with (not the nearest floats of 1/3 and 2/3 in
// every step), so results match the tuned colours to the last bit.
constexpr float kOneThird = 0.33333334f;
constexpr float kOneSixth = 0.16666667f;
constexpr float kTwoThirds = 0.6666667f;

float Channel(float p, float q, float x) {
  // The third-of-a-turn offsets can push x just outside 0..1, so one turn brings it back.
  if (x < 0.0f) {
    x += 1.0f;
  } else if (x > 1.0f) {
    x -= 1.0f;
  }
  if (x < kOneSixth) return p + (q - p) * 6.0f * x;
  if (x < 0.5f) return q;
  if (x < kTwoThirds) return p + (q - p) * 6.0f * (kTwoThirds - x);
  return p;
}

}  // namespace

const HSLColor HSLColor::clear{0.0f, 0.0f, 0.0f};

HSLColor::HSLColor(float hue, float saturation, float lightness)
    : m_hue(hue), m_saturation(saturation), m_lightness(lightness) {
  InitiaizerHelper();
}

void HSLColor::InitiaizerHelper() {
  SetHue(m_hue);
  SetSaturation(m_saturation);
  SetLightness(m_lightness);
}

void HSLColor::SetHue(float v) {
  using engine::Mathf::Clamp;
  if (v > 360.0f) {
    m_hue = Clamp(v - std::floor(v / 360.0f) * 360.0f, 0.0f, 360.0f);
  } else if (v < 0.0f) {
    // For -400 the floor gives one whole turn, the clamp gets 40, and the result is 320.
    m_hue = 360.0f - Clamp(std::floor(v / -360.0f) * -360.0f - v, 0.0f, 360.0f);
  } else {
    m_hue = v;
  }
}

void HSLColor::SetSaturation(float v) { m_saturation = engine::Mathf::Clamp01(v); }

void HSLColor::SetLightness(float v) { m_lightness = engine::Mathf::Clamp01(v); }

void HSLColor::FromRGB(const engine::Color& rgb) {
  const float r = rgb.r, g = rgb.g, b = rgb.b;
  const float min = std::min({r, g, b});
  const float max = std::max({r, g, b});
  const float delta = max - min;
  m_hue = 0.0f;
  if (min != max) {
    if (r == max) {
      // Adding 360 where green is below blue keeps hues on the magenta side of red from going
      // negative.
      m_hue = (g - b) / delta * 60.0f + (g < b ? 360.0f : 0.0f);
    } else if (g == max) {
      m_hue = (b - r) / delta * 60.0f + 120.0f;
    } else {
      m_hue = (r - g) / delta * 60.0f + 240.0f;
    }
  }
  m_lightness = (min + max) * 0.5f;
  // Greys leave here first, so white never reaches the division by 2 - 2 x 1 = 0.
  if (min == max || m_lightness == 0.0f) {
    m_saturation = 0.0f;
  } else if (m_lightness > 0.0f && m_lightness <= 0.5f) {
    m_saturation = delta / (2.0f * m_lightness);
  } else if (m_lightness > 0.5f) {
    m_saturation = delta / (2.0f - 2.0f * m_lightness);
  }
  // A negative lightness (colours outside 0..1) keeps the previous saturation.
}

HSLColor HSLColor::HSLFromRGB(const engine::Color& rgb) {
  HSLColor hsl;
  hsl.FromRGB(rgb);
  return hsl;
}

engine::Color HSLColor::HSLToRGB(const HSLColor& hsl) {
  const float s = hsl.m_saturation, l = hsl.m_lightness;
  if (s == 0.0f) return {l, l, l, 1.0f};
  // For hue 210, saturation 0.5, lightness 0.4: q = 0.6 and p = 0.2, giving RGB (0.2, 0.4, 0.6).
  const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float p = 2.0f * l - q;
  const float t = hsl.m_hue / 360.0f;
  return {Channel(p, q, t + kOneThird), Channel(p, q, t), Channel(p, q, t - kOneThird), 1.0f};
}
