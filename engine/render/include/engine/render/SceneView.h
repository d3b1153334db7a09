#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/render/BlendMode.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Texture2D;

/// One camera's pass over the scene, handed to each renderer: world-to-screen mapping, the
/// scene light and the draw calls renderers need.
class SceneView {
 public:
  /// `lighting` multiplies every alpha-blended or opaque scene draw.
  SceneView(IRenderBackend& backend, const Camera& camera, const Color& lighting);

  IRenderBackend& backend() { return m_backend; }
  const Camera& camera() const { return m_camera; }
  const Color& lighting() const { return m_lighting; }

  Vector2 WorldToScreen(Vector3 world) const;
  /// Whether a world box overlaps the view (x and y).
  bool IsVisible(const Bounds& bounds) const;
  /// `color` lit by the scene light; additive draws glow unchanged.
  Color Lit(const Color& color, BlendMode blend) const;

  /// Draws `source` (texture pixels) onto `localRect` (world units, y up) of an object placed
  /// by `localToWorld`, tinted by `tint` as given (light it with Lit() first).
  void DrawTexture(const Texture2D* texture, const Rect& source, const Rect& localRect, const Matrix4x4& localToWorld,
                   const Color& tint, BlendMode blend, bool flipX = false, bool flipY = false);
  /// Draws an unrotated square of `size` world units centred at `center`.
  void DrawBillboard(const Texture2D* texture, const Rect& source, Vector3 center, float size, const Color& tint,
                     BlendMode blend);

  /// Draws a `length` by `width` world-unit quad centred at `center`, the source's x axis along
  /// the world direction `along` (x and y; a zero direction lies along world x).
  void DrawStretched(const Texture2D* texture, const Rect& source, Vector3 center, Vector3 along, float length,
                     float width, const Color& tint, BlendMode blend);

  int drawCount() const { return m_draws; }

 private:
  IRenderBackend& m_backend;
  const Camera& m_camera;
  Color m_lighting;
  // World to screen: sx = ax * (p - origin) + width / 2, sy = ay * (p - origin) + height / 2.
  Vector3 m_origin;
  Vector3 m_ax, m_ay;
  float m_halfWidth, m_halfHeight;
  float m_viewMinX, m_viewMinY, m_viewMaxX, m_viewMaxY;
  int m_draws = 0;
};

}  // namespace engine
