/*
 * Turns a size and an offset into a four-corner polygon for the shared collider code. The setter
 * and the loader both refuse a bad size and keep the one already held.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "FixtureBuilder.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// NaN fails as well, because its comparisons are false; infinity needs the extra test.
bool ValidSize(Vector2 s) { return s.x > 0.0f && s.y > 0.0f && std::isfinite(s.x) && std::isfinite(s.y); }
}  // namespace

void BoxCollider2D::SetSize(Vector2 size) {
  if (!ValidSize(size)) {
    Log::Warning("BoxCollider2D on \"" + gameObject().name() + "\": a size must be positive");
    return;
  }
  if (size == m_size) return;
  m_size = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(FixtureBuilder& builder) const {
  const Vector2 h = m_size * 0.5f, o = offset();
  // The corners run counter-clockwise from the lower left: size (2, 1) without offset starts at
  // (-1, -0.5).
  const Vector2 corners[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  builder.AddPolygon(corners);
}

void BoxCollider2D::Deserialize(const FieldReader& reader) {
  Collider2D::Deserialize(reader);
  if (!reader.Has("size")) return;
  Vector2 size = m_size;
  reader.Read("size", size);
  if (ValidSize(size))
    m_size = size;
  else
    reader.Warn("size", "must be positive");
}

}  // namespace engine
