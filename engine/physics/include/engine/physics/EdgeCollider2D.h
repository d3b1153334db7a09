#pragma once
// A chain of edges through `points`, for grounds and walls. Box2D 2.4 chains collide on one side
// only: the left of the point order. Points listed left to right therefore make a ground whose
// surface normals point up, that holds bodies from above and lets bodies below pass up through
// it. Raycasts hit the chain from either side. Points closer than 5 mm to the previous one are
// dropped (Box2D cannot weld them).

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  static constexpr std::size_t kMaxPoints = 100000;

  EdgeCollider2D();

  const std::vector<Vector2>& points() const { return m_points; }
  /// At least 2 and at most kMaxPoints points; other lists are refused with a log line.
  void SetPoints(std::vector<Vector2> points);
  int edgeCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }

  std::string_view typeName() const override { return "EdgeCollider2D"; }

  /// Fields: the Collider2D ones and points ([[x, y], ...]).
  void Deserialize(const FieldReader& reader) override;

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  std::vector<Vector2> m_points;
};

}  // namespace engine
