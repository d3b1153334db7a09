#pragma once

#include <cmath>

#include "engine/core/Units.h"
#include "engine/core/Vector2.h"

namespace engine {

/// 2D affine map in screen pixels (y down): p' = (a x + c y + tx, b x + d y + ty).
/// Rotations are counter-clockwise as seen on the screen, in degrees.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2D Rotate(float degrees) {
    float r = Units::DegreesToRadians(degrees), cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
  }
  /// Rotation and scale about `pivot`, then a move by `position`.
  static Affine2D TRS(Vector2 position, float degrees, Vector2 scale, Vector2 pivot = {}) {
    return Translate(position + pivot) * Rotate(degrees) * Scale(scale) * Translate(pivot * -1.0f);
  }

  /// This map applied after `o`.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// Identity when singular.
  Affine2D inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  bool isTranslationOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

}  // namespace engine
