#include "tuning/DecalStamp.h"

#include <algorithm>
#include <cmath>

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
