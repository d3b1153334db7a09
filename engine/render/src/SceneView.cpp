/*
 * Turns world-space rectangles and particles into screen quads for one camera and sends them to
 * the backend. The constructor reduces the camera to two pixel-scaled axes, an origin and a view
 * rectangle, so later camera changes do not reach those values. The draw methods project through
 * these and count the quads they submit.
 */
#include "engine/render/SceneView.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"

namespace engine {

SceneView::SceneView(IRenderBackend& backend, const Camera& camera, const Color& lighting)
    : m_backend(backend), m_camera(camera), m_lighting(lighting) {
  m_halfWidth = float(backend.width()) * 0.5f;
  m_halfHeight = float(backend.height()) * 0.5f;
  // The floor avoids dividing by zero for a camera of size 0.
  float size = std::max(camera.orthographicSize, 1e-6f);
  float aspect = camera.aspect();
  // The camera's right and up axes give its local x and y of a world offset; scaled to pixels.
  const Transform& t = camera.transform();
  // On a 1920 x 1080 screen with size 5 and aspect 16:9 both axes scale to 108 pixels per unit.
  // m_ay is negated because screen y grows downwards: one unit above the camera lands at y = 540 -
  // 108 = 432.
  m_ax = t.right() * (m_halfWidth / (size * aspect));
  m_ay = t.up() * (-m_halfHeight / size);
  m_origin = camera.transform().position();
  Bounds view = camera.viewBounds();
  m_viewMinX = view.min().x, m_viewMinY = view.min().y;
  m_viewMaxX = view.max().x, m_viewMaxY = view.max().y;
}

Vector2 SceneView::WorldToScreen(Vector3 world) const {
  Vector3 d = world - m_origin;
  return {Vector3::Dot(m_ax, d) + m_halfWidth, Vector3::Dot(m_ay, d) + m_halfHeight};
}

bool SceneView::IsVisible(const Bounds& b) const {
  Vector3 lo = b.min(), hi = b.max();
  // Boxes that merely touch the edge count as visible, and z is ignored.
  return lo.x <= m_viewMaxX && hi.x >= m_viewMinX && lo.y <= m_viewMaxY && hi.y >= m_viewMinY;
}

Color SceneView::Lit(const Color& c, BlendMode blend) const {
  // Additive colours skip the scene light, so glows stay bright in a dark scene.
  if (blend == BlendMode::Additive) return c;
  return {c.r * m_lighting.r, c.g * m_lighting.g, c.b * m_lighting.b, c.a};
}

void SceneView::DrawTexture(const Texture2D* texture, const Rect& source, const Rect& r, const Matrix4x4& m,
                            const Color& tint, BlendMode blend, bool flipX, bool flipY) {
  if (tint.a <= 0.0f) return;
  Vector3 tl{r.x, r.yMax(), 0}, tr{r.xMax(), r.yMax(), 0}, br{r.xMax(), r.y, 0}, bl{r.x, r.y, 0};
  // Flipping swaps corner positions and leaves the source rectangle as it is, so the picture is
  // mirrored within the same area.
  if (flipX) {
    std::swap(tl, tr);
    std::swap(bl, br);
  }
  if (flipY) {
    std::swap(tl, bl);
    std::swap(tr, br);
  }
  Quad q;
  q.corners[0] = WorldToScreen(m.MultiplyPoint(tl));
  q.corners[1] = WorldToScreen(m.MultiplyPoint(tr));
  q.corners[2] = WorldToScreen(m.MultiplyPoint(br));
  q.corners[3] = WorldToScreen(m.MultiplyPoint(bl));
  q.source = source;
  q.color = tint;
  m_backend.DrawQuad(texture, q, blend);
  ++m_draws;
}

void SceneView::DrawBillboard(const Texture2D* texture, const Rect& source, Vector3 center, float size,
                              const Color& tint, BlendMode blend) {
  // A square is a strip of equal length and width laid along world x.
  DrawStretched(texture, source, center, Vector3::right(), size, size, tint, blend);
}

void SceneView::DrawStretched(const Texture2D* texture, const Rect& source, Vector3 center, Vector3 along,
                              float length, float width, const Color& tint, BlendMode blend) {
  if (tint.a <= 0.0f || length <= 0.0f || width <= 0.0f) return;
  Vector2 dir{along.x, along.y};
  const float norm = dir.magnitude();
  // A particle at rest has no direction, so it falls back to world x instead of dividing by zero.
  dir = norm > 1e-6f ? dir / norm : Vector2{1.0f, 0.0f};
  // Half of each side in world axes (the across side a quarter turn anticlockwise), then on screen.
  const Vector3 halfAlong{dir.x * length * 0.5f, dir.y * length * 0.5f, 0.0f};
  const Vector3 halfAcross{-dir.y * width * 0.5f, dir.x * width * 0.5f, 0.0f};
  // These are offsets, not points, so they use the axes directly; WorldToScreen() would also add
  // the screen centre.
  const Vector2 hx{Vector3::Dot(m_ax, halfAlong), Vector3::Dot(m_ay, halfAlong)};
  const Vector2 hy{Vector3::Dot(m_ax, halfAcross), Vector3::Dot(m_ay, halfAcross)};
  const Vector2 c = WorldToScreen(center);
  Quad q;
  q.corners[0] = c - hx + hy;
  q.corners[1] = c + hx + hy;
  q.corners[2] = c + hx - hy;
  q.corners[3] = c - hx - hy;
  q.source = source;
  q.color = tint;
  m_backend.DrawQuad(texture, q, blend);
  ++m_draws;
}

}  // namespace engine
