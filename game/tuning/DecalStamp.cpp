#include "tuning/DecalStamp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/core/Mathf.h"

namespace {

struct Span1D {
  int dest = 0, src = 0, length = 0;
};

// One axis of the clip: `centre` pixel, decal `size`, texture `extent`. The rule keeps the
// decal's whole length while it fits and otherwise cuts it from the edge it crosses.
std::optional<Span1D> ClipAxis(int centre, int size, int extent) {
  const int half = int(std::ceil(float(size) * 0.5f));
  const int start = centre - half;
  Span1D s;
  if (start < -size) return std::nullopt;
  if (start < 0) {
    s = {0, -start, std::min(extent, size + start)};
  } else {
    const int end = centre + half;
    if (end >= extent + size) return std::nullopt;
    if (end <= extent) {
      s = {start, 0, size};
    } else {
      s.length = extent - end + size;
      s = {extent - s.length, 0, s.length};
    }
  }
  if (s.length <= 0 || s.dest < 0 || s.dest + s.length > extent) return std::nullopt;
  return s;
}

// Adding and taking away 1.5 x 2^23 leaves the nearest integer, halves to even, under the default
// rounding mode (exact for 0..2^22); unlike std::nearbyint it needs no library call, so the blend
// loop can be vectorised. The project never builds with fast-math, which would fold it away.
inline float RoundHalfEven(float v) {
  constexpr float kMagic = 12582912.0f;
  return (v + kMagic) - kMagic;
}

inline std::uint8_t Quantise(float v) {
  v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // also NaN -> 0
  return std::uint8_t(RoundHalfEven(v * 255.0f));
}

}  // namespace

std::optional<DecalStamp> DecalStamp::Clip(float u, float v, int textureWidth, int textureHeight, int decalWidth,
                                           int decalHeight) {
  if (textureWidth <= 0 || textureHeight <= 0 || decalWidth <= 0 || decalHeight <= 0) return std::nullopt;
  // Far outside the texture (or not a number) paints nothing; this also keeps the casts defined.
  constexpr float kReach = 4.0f;
  if (!(std::fabs(u) < kReach) || !(std::fabs(v) < kReach)) return std::nullopt;
  const int cx = int(u * float(textureWidth));
  const int cy = int(v * float(textureHeight));
  const auto x = ClipAxis(cx, decalWidth, textureWidth);
  if (!x) return std::nullopt;
  const auto y = ClipAxis(cy, decalHeight, textureHeight);
  if (!y) return std::nullopt;
  return DecalStamp{x->dest, y->dest, x->src, y->src, x->length, y->length};
}

std::uint8_t DecalStamp::ToByte(float v) { return Quantise(v); }

void DecalStamp::Blend(std::span<engine::Color32> target, std::span<const engine::Color32> decal,
                       const engine::Color& color, float intensity) {
  assert(target.size() == decal.size() && "the stamp's blocks differ in size");
  const std::size_t n = std::min(target.size(), decal.size());
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Color32 d = decal[i];
    engine::Color32& t = target[i];
    if (d.a == 0 || t.a == 0) continue;
    const float w = engine::Mathf::Clamp01(float(d.a) / 255.0f * intensity);
    const float tr = float(t.r) / 255.0f, tg = float(t.g) / 255.0f, tb = float(t.b) / 255.0f,
                ta = float(t.a) / 255.0f;
    t.r = Quantise(tr + (color.r * float(d.r) / 255.0f - tr) * w);
    t.g = Quantise(tg + (color.g * float(d.g) / 255.0f - tg) * w);
    t.b = Quantise(tb + (color.b * float(d.b) / 255.0f - tb) * w);
    t.a = Quantise(ta + (color.a * float(d.a) / 255.0f - ta) * w);
  }
}
