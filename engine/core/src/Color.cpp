/*
 * Blends colours and converts them between float channels and four bytes packed in one integer,
 * red lowest and alpha highest.
 */
#include "engine/core/Color.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  // Rounds to the nearest step, so 0.5 becomes 128 rather than 127.
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::uint32_t Color::ToRGBA32() const {
  Color32 c = Color32::From(*this);
  // Opaque red, (1, 0, 0, 1), packs to 0xFF0000FF.
  return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) | (std::uint32_t(c.a) << 24);
}

Color Color::FromRGBA32(std::uint32_t v) {
  return Color32{std::uint8_t(v & 0xff), std::uint8_t((v >> 8) & 0xff), std::uint8_t((v >> 16) & 0xff),
                 std::uint8_t(v >> 24)}
      .ToColor();
}

}  // namespace engine
