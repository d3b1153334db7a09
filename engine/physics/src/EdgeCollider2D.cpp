/*
 * Supplies an open chain of points as collider geometry. Setting the points from code or from
 * designer data keeps the old list when the count falls outside 2 to kMaxPoints.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <string>

#include "DesignerFields.h"
#include "FixtureBuilder.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace engine {

// The builder makes the left of the point order solid, and left of (-0.5, 0) to (0.5, 0) is up, so
// an unrotated default edge collides from above.
EdgeCollider2D::EdgeCollider2D() : m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points.size() < 2 || points.size() > kMaxPoints) {
    Log::Warning("EdgeCollider2D on \"" + gameObject().name() + "\": an edge chain takes 2 to " +
                 std::to_string(kMaxPoints) + " points; keeping the old ones");
    return;
  }
  m_points = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(FixtureBuilder& builder) const { builder.AddChain(WithOffset(m_points)); }

void EdgeCollider2D::Deserialize(const FieldReader& reader) {
  Collider2D::Deserialize(reader);
  ReadPointList(reader, "points", m_points, 2, kMaxPoints);
}

}  // namespace engine
