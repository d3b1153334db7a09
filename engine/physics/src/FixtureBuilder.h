#pragma once
// Turns a collider's shapes, given in its object's local space, into Box2D fixtures on a body:
// maps the points through the body frame, checks them the way Box2D needs (it asserts on shapes
// that are too small or too thin) and logs what it has to leave out.

#include <span>
#include <string_view>
#include <vector>

#include <box2d/box2d.h>

#include "BodyFrame.h"
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

class FixtureBuilder {
 public:
  /// `base` carries density, material, sensor flag and user data for every fixture made;
  /// `radiusScale` is the factor applied to circle radii.
  FixtureBuilder(b2Body& body, const BodyFrame& frame, const b2FixtureDef& base, float radiusScale,
                 const Collider2D& owner, std::vector<b2Fixture*>& out);

  void AddCircle(Vector2 center, float radius);
  /// A convex polygon of at most b2_maxPolygonVertices points, either winding.
  void AddPolygon(std::span<const Vector2> points);
  /// An open chain that collides on the left of the point order.
  void AddChain(std::span<const Vector2> points);
  void Warn(std::string_view message) const;

 private:
  void Create(const b2Shape& shape);

  b2Body& m_body;
  BodyFrame m_frame;
  b2FixtureDef m_base;
  float m_radiusScale;
  const Collider2D& m_owner;
  std::vector<b2Fixture*>& m_out;
};

}  // namespace engine
