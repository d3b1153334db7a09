/*
 * Turns UI geometry into screen coordinates and draw calls. World y runs up while screen y runs
 * down from the top, so both matrices flip y against the screen height.
 */
#include "engine/ui/UIDrawContext.h"

#include "engine/core/Transform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// With an unrotated, unscaled object at (100, 50) and a height of 720, local (0, 10) lands at
// (100, 660).
Affine2D UIDrawContext::LocalToScreen(const Transform& t) const {
  const Matrix4x4& m = t.localToWorldMatrix();
  return {m.m[0][0], -m.m[1][0], m.m[0][1], -m.m[1][1], m.m[0][3], m_screenHeight - m.m[1][3]};
}

// The same mapping for content whose own y runs downwards: in that example local (0, 10) lands at
// (100, 680).
Affine2D UIDrawContext::LocalDownToScreen(const Transform& t) const {
  const Matrix4x4& m = t.localToWorldMatrix();
  return {m.m[0][0], -m.m[1][0], -m.m[0][1], m.m[1][1], m.m[0][3], m_screenHeight - m.m[1][3]};
}

void UIDrawContext::DrawMesh(const VertexHelper& mesh, const Texture2D* texture, const Transform& t,
                             const Color& tint) {
  const auto& verts = mesh.vertices();
  const auto& idx = mesh.indices();
  if (verts.empty() || idx.size() < 3) return;
  m_vertices.clear();
  m_indices.clear();
  for (const UIVertex& v : verts) m_vertices.push_back({Vector2(v.position.x, v.position.y), v.color * tint, v.uv0});
  const int n = static_cast<int>(verts.size());
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    // A triangle with an index outside the vertices is dropped alone; the rest of the mesh still
    // draws.
    if (idx[i] < 0 || idx[i] >= n || idx[i + 1] < 0 || idx[i + 1] >= n || idx[i + 2] < 0 || idx[i + 2] >= n) continue;
    m_indices.insert(m_indices.end(), {idx[i], idx[i + 1], idx[i + 2]});
  }
  if (m_indices.empty()) return;
  m_draw.DrawMesh(m_vertices, m_indices, texture, LocalToScreen(t));
}

}  // namespace engine
