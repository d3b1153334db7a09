/*
 * Supplies a circle as the collider's shape. A radius that really changes rebuilds the fixtures
 * through ShapeChanged, while a loaded one is just stored.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>
#include <string>

#include "DesignerFields.h"
#include "FixtureBuilder.h"
#include "engine/core/Log.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  // Zero is accepted; the negated comparison also catches NaN.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) {
    Log::Warning("CircleCollider2D on \"" + gameObject().name() + "\": a radius must not be negative");
    return;
  }
  if (radius == m_radius) return;
  m_radius = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(FixtureBuilder& builder) const { builder.AddCircle(offset(), m_radius); }

void CircleCollider2D::Deserialize(const FieldReader& reader) {
  Collider2D::Deserialize(reader);
  ReadNonNegative(reader, "radius", m_radius);
}

}  // namespace engine
