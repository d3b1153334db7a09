#pragma once
// Maps a component's local 2D coordinates (offsets, shape points, anchors) into the frame of the
// Box2D body it belongs to. Box2D bodies have no scale, so the object's scale, and the pose of a
// child object relative to its body's object, end up in this mapping.

#include <box2d/box2d.h>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

struct BodyFrame {
  // body = [a b; c d] * local + (tx, ty)
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  /// The mapping from `local`'s object space into the frame of the body placed at `body`'s object.
  /// On the body's own object it is exactly its scale, so anchors keep their written values.
  static BodyFrame Between(const Transform& local, const Transform& body);

  b2Vec2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  float determinant() const { return a * d - b * c; }
  bool NearlyEquals(const BodyFrame& o, float tolerance) const;

  void Store(float (&out)[6]) const;
  static BodyFrame Load(const float (&in)[6]);
};

}  // namespace engine
