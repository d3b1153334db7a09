#pragma once
// What a graphic draws with during the UI pass: the screen drawing, the screen height (UI space is
// y up, the screen y down) and the opacity inherited from canvas groups. Widgets that draw
// themselves (Graphic::Draw overrides) place their shapes with the transforms given here.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Draw2D.h"

namespace engine {

class Texture2D;
class Transform;
class VertexHelper;

class UIDrawContext {
 public:
  UIDrawContext(Draw2D& draw, float screenHeight) : m_draw(draw), m_screenHeight(screenHeight) {}

  Draw2D& draw() { return m_draw; }
  float screenHeight() const { return m_screenHeight; }
  /// Opacity of the enclosing canvas groups, multiplied into every colour drawn.
  float alpha = 1.0f;

  /// Maps the object's local space (y up) to screen pixels (y down): for meshes.
  Affine2D LocalToScreen(const Transform& t) const;
  /// Maps local y-down coordinates to screen pixels: for Draw2D rects, given through FlipRect.
  Affine2D LocalDownToScreen(const Transform& t) const;
  /// A local rect (y up) in the y-down local coordinates LocalDownToScreen expects.
  static Rect FlipRect(const Rect& r) { return {r.x, -r.yMax(), r.width, r.height}; }
  /// A canvas-space rect (y up) as a Draw2D clip rect (screen pixels, y down).
  Rect ToScreenClip(const Rect& r) const { return {r.x, m_screenHeight - r.yMax(), r.width, r.height}; }

  /// Draws a UI mesh in the object's local space with every vertex colour times `tint`;
  /// triangles naming missing vertices are skipped.
  void DrawMesh(const VertexHelper& mesh, const Texture2D* texture, const Transform& t, const Color& tint);

 private:
  Draw2D& m_draw;
  float m_screenHeight;
  std::vector<Vertex2D> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
