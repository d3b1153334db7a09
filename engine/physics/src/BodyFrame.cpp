/*
 * Builds the affine map that takes an object's local points into the frame of an unscaled Box2D
 * body, and packs it into six floats so its owner can keep it and compare it later.
 */
#include "BodyFrame.h"

#include <cmath>

#include "Box2DConvert.h"

namespace engine {

BodyFrame BodyFrame::Between(const Transform& local, const Transform& body) {
  BodyFrame f;
  if (&local == &body) {
    const Vector3 s = local.lossyScale();
    f.a = s.x;
    f.d = s.y;
    return f;
  }
  const Matrix4x4& m = local.localToWorldMatrix();
  const Vector3 origin = body.position();
  const float angle = PlanarAngle(body.rotation());
  const float cs = std::cos(angle), sn = std::sin(angle);
  // Rotate the object's world mapping back by the body's angle: R^T * (M p + t - origin).
  const float tx = m.m[0][3] - origin.x, ty = m.m[1][3] - origin.y;
  f.a = cs * m.m[0][0] + sn * m.m[1][0];
  f.b = cs * m.m[0][1] + sn * m.m[1][1];
  f.c = -sn * m.m[0][0] + cs * m.m[1][0];
  f.d = -sn * m.m[0][1] + cs * m.m[1][1];
  // The offset is turned back as well: a child 2 above a body rotated by 90 degrees has the world
  // offset (0, 2) and gets (2, 0) here.
  f.tx = cs * tx + sn * ty;
  f.ty = -sn * tx + cs * ty;
  return f;
}

bool BodyFrame::NearlyEquals(const BodyFrame& o, float tolerance) const {
  return std::fabs(a - o.a) <= tolerance && std::fabs(b - o.b) <= tolerance && std::fabs(c - o.c) <= tolerance &&
         std::fabs(d - o.d) <= tolerance && std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
}

void BodyFrame::Store(float (&out)[6]) const {
  out[0] = a;
  out[1] = b;
  out[2] = c;
  out[3] = d;
  out[4] = tx;
  out[5] = ty;
}

// Must read the elements in the order Store writes them.
BodyFrame BodyFrame::Load(const float (&in)[6]) {
  BodyFrame f;
  f.a = in[0];
  f.b = in[1];
  f.c = in[2];
  f.d = in[3];
  f.tx = in[4];
  f.ty = in[5];
  return f;
}

}  // namespace engine
