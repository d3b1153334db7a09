/*
 * Turns a designer's point list into Box2D polygon fixtures. SetPoints and Deserialize only fill
 * m_points; BuildShapes then adds the offset, welds near points and has ConvexPieces split the
 * outline, because a Box2D polygon must be convex with at most b2_maxPolygonVertices corners.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <string>

#include <box2d/box2d.h>

#include "DesignerFields.h"
#include "FixtureBuilder.h"
#include "PolygonGeometry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() : m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  // A list that is too long is refused whole, not cut short. One that is too short passes here and
  // ends in the BuildShapes warning, as two points enclose no area.
  if (points.size() > kMaxPoints) {
    Log::Warning("PolygonCollider2D on \"" + gameObject().name() + "\": more than " + std::to_string(kMaxPoints) +
                 " points; keeping the old outline");
    return;
  }
  m_points = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(FixtureBuilder& builder) const {
  // Welded in local space first, so points that only coincide after scaling still count apart.
  std::vector<Vector2> outline = geometry::WeldPoints(WithOffset(m_points), 0.5f * b2_linearSlop, true);
  auto pieces = geometry::ConvexPieces(std::move(outline), b2_maxPolygonVertices);
  if (pieces.empty()) {
    builder.Warn("the outline has no area or crosses itself; no shape is made");
    return;
  }
  for (const auto& piece : pieces) builder.AddPolygon(piece);
}

void PolygonCollider2D::Deserialize(const FieldReader& reader) {
  Collider2D::Deserialize(reader);
  ReadPointList(reader, "points", m_points, 3, kMaxPoints);
}

}  // namespace engine
