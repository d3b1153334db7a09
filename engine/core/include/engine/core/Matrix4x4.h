#pragma once
// 4x4 matrix for affine transforms; m[row][col], points are column vectors.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(Vector3 s);
  /// Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, const Quaternion& q, Vector3 s);

  float operator()(int row, int col) const { return m[row][col]; }
  float& operator()(int row, int col) { return m[row][col]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  bool operator==(const Matrix4x4& o) const;

  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  /// Inverse of an affine matrix (last row 0 0 0 1); identity when singular.
  Matrix4x4 inverse() const;
};

}  // namespace engine
