#pragma once
// Reading checked designer fields: numbers that must be finite and not negative (or positive).
// A bad value is logged with its field and the default kept.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldReader.h"

namespace engine {

/// A number that must be finite and at least 0 (or above 0 with `positive`).
inline void ReadNonNegative(const FieldReader& reader, std::string_view key, float& out, bool positive = false) {
  if (!reader.Has(key)) return;
  float v = std::nanf("");
  reader.Read(key, v);
  if (std::isnan(v)) return;  // not a number: already logged by the reader
  if (!std::isfinite(v) || v < 0.0f || (positive && v == 0.0f)) {
    reader.Warn(key, positive ? "must be a positive number" : "must not be negative");
    return;
  }
  out = v;
}

/// A list of [x, y] points of `min` to `max` entries; another count is logged and the old list kept.
inline void ReadPointList(const FieldReader& reader, std::string_view key, std::vector<Vector2>& out, std::size_t min,
                          std::size_t max) {
  if (!reader.Has(key)) return;
  std::vector<Vector2> points = out;
  reader.Read(key, points);
  if (points.size() < min || points.size() > max)
    reader.Warn(key, "takes " + std::to_string(min) + " to " + std::to_string(max) + " points");
  else
    out = std::move(points);
}

}  // namespace engine
