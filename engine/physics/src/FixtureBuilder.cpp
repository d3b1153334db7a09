#include "FixtureBuilder.h"

#include <algorithm>
#include <string>

#include "Box2DConvert.h"
#include "PolygonGeometry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
// Box2D's polygon hull needs more than this area; thinner slivers are left out.
constexpr float kMinPolygonArea = 1e-6f;
}  // namespace

FixtureBuilder::FixtureBuilder(b2Body& body, const BodyFrame& frame, const b2FixtureDef& base, float radiusScale,
                               const Collider2D& owner, std::vector<b2Fixture*>& out)
    : m_body(body), m_frame(frame), m_base(base), m_radiusScale(radiusScale), m_owner(owner), m_out(out) {}

void FixtureBuilder::Warn(std::string_view message) const {
  std::string line(m_owner.typeName());
  line.append(" on \"").append(m_owner.gameObject().name()).append("\": ").append(message);
  Log::Warning(line);
}

void FixtureBuilder::Create(const b2Shape& shape) {
  b2FixtureDef def = m_base;
  def.shape = &shape;
  m_out.push_back(m_body.CreateFixture(&def));
}

void FixtureBuilder::AddCircle(Vector2 center, float radius) {
  const float r = radius * m_radiusScale;
  const b2Vec2 c = m_frame.Apply(center);
  if (!(r > 0.0f) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) {
    Warn("the circle has no size; it is left out");
    return;
  }
  b2CircleShape shape;
  shape.m_p = c;
  shape.m_radius = r;
  Create(shape);
}

void FixtureBuilder::AddPolygon(std::span<const Vector2> points) {
  std::vector<Vector2> mapped;
  mapped.reserve(points.size());
  for (Vector2 p : points) mapped.push_back(FromB2(m_frame.Apply(p)));
  mapped = geometry::WeldPoints(mapped, b2_linearSlop, true);
  const bool finite = std::all_of(mapped.begin(), mapped.end(), [](Vector2 p) { return IsFinite(p); });
  if (!finite || mapped.size() < 3 || mapped.size() > static_cast<std::size_t>(b2_maxPolygonVertices) ||
      std::fabs(geometry::SignedArea(mapped)) < kMinPolygonArea) {
    Warn("a polygon is too small or too thin for the physics; it is left out");
    return;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < mapped.size(); ++i) v[i] = ToB2(mapped[i]);
  b2PolygonShape shape;
  shape.Set(v, static_cast<int32>(mapped.size()));
  Create(shape);
}

void FixtureBuilder::AddChain(std::span<const Vector2> points) {
  std::vector<Vector2> mapped;
  mapped.reserve(points.size());
  for (Vector2 p : points) mapped.push_back(FromB2(m_frame.Apply(p)));
  // Box2D chains collide on the right of their order; ours on the left. A mirroring scale flips
  // sides as well, so the solid side stays where the designer drew it.
  if (m_frame.determinant() >= 0.0f) std::reverse(mapped.begin(), mapped.end());
  mapped = geometry::WeldPoints(mapped, 1.01f * b2_linearSlop, false);
  const bool finite = std::all_of(mapped.begin(), mapped.end(), [](Vector2 p) { return IsFinite(p); });
  if (!finite || mapped.size() < 2) {
    Warn("an edge chain needs at least two distinct points; it is left out");
    return;
  }
  std::vector<b2Vec2> v;
  v.reserve(mapped.size());
  for (Vector2 p : mapped) v.push_back(ToB2(p));
  // Ghost vertices continue the end edges straight on, so the ends behave like open edges.
  const b2Vec2 prev = v.front() + (v.front() - v[1]);
  const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
  b2ChainShape shape;
  shape.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
  Create(shape);
}

}  // namespace engine
