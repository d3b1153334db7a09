#pragma once
// A simple polygon (convex or not, either winding) in the object's local space. Convex polygons of
// up to 8 points are one shape; others are split into triangles.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  static constexpr std::size_t kMaxPoints = 256;

  PolygonCollider2D();

  const std::vector<Vector2>& points() const { return m_points; }
  /// At most kMaxPoints; a longer list is refused with a log line.
  void SetPoints(std::vector<Vector2> points);

  std::string_view typeName() const override { return "PolygonCollider2D"; }

  /// Fields: the Collider2D ones and points ([[x, y], ...]).
  void Deserialize(const FieldReader& reader) override;

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  std::vector<Vector2> m_points;
};

}  // namespace engine
