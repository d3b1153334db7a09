/*
 * Draws a stretch of ground as textured quads in two passes, the fill and then the cap. Both walk
 * the profile with ForEachTilePart, which cuts it at tile ends, and gather their quads in a Batch
 * that goes to the backend as one draw. SetProfile has to come first, since it stores the points
 * and works out the fill's lower edge; with fewer than two points nothing is drawn. The passes
 * share m_vertices and m_indices, so each must flush before the other begins.
 */
#include "race/TerrainPieceRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SceneView.h"

namespace {

// Calls `each(xa, ya, xb, yb, u0, u1)` for the parts of the profile between `lo` and `hi` (x),
// cut where a tile of `width` ends, with u the tile coordinates of the part's ends.
template <class Fn>
void ForEachTilePart(const std::vector<engine::Vector2>& profile, float width, float lo, float hi, Fn each) {
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    engine::Vector2 a = profile[i], b = profile[i + 1];
    // Skips segments wholly outside the range, and those without width, which would make yAt
    // divide by zero. A segment partly inside is walked in full.
    if (b.x < lo || a.x > hi || b.x <= a.x) continue;
    float x = a.x;
    while (x < b.x) {
      // The small addition puts an x that rounding left just short of a tile end into the next
      // tile, instead of cutting a sliver. With width 2, a segment from 1 to 5 gives the parts 1
      // to 2, 2 to 4 and 4 to 5, with u 0.5 to 1, 0 to 1 and 0 to 0.5.
      const float tile = std::floor(x / width + 1e-4f);
      const float next = std::min(b.x, (tile + 1.0f) * width);
      auto yAt = [&](float px) { return a.y + (b.y - a.y) * (px - a.x) / (b.x - a.x); };
      each(x, yAt(x), next, yAt(next), x / width - tile, next / width - tile);
      // Without progress through rounding the loop would never end.
      if (next <= x) break;
      x = next;
    }
  }
}

}  // namespace

void TerrainPieceRenderer::SetProfile(std::vector<engine::Vector2> profile, float depth) {
  m_profile = std::move(profile);
  float lowest = 0.0f;
  // The first point starts the minimum, so a profile wholly above 0 isn't measured from 0. Lowest
  // y 3 with depth 4 puts the bottom at -1; a negative depth counts as 0.
  for (std::size_t i = 0; i < m_profile.size(); ++i) lowest = i == 0 ? m_profile[i].y : std::min(lowest, m_profile[i].y);
  m_bottom = lowest - std::max(depth, 0.0f);
}

engine::Bounds TerrainPieceRenderer::bounds() const {
  const engine::Vector3 o = transform().position();
  if (m_profile.empty()) return engine::Bounds(o, {});
  engine::Bounds b(o + engine::Vector3{m_profile.front().x, m_bottom, 0.0f}, {});
  // Each point is raised by the full cap height, whether or not a cap is drawn.
  for (auto p : m_profile) b.Encapsulate(o + engine::Vector3{p.x, p.y + capTileSize.y, 0.0f});
  return b;
}

void TerrainPieceRenderer::Render(engine::SceneView& view) {
  if (m_profile.size() < 2) return;
  DrawFill(view);
  DrawCap(view);
}

namespace {

// Holds references to the renderer's own vectors, so that their memory is reused from one pass and
// frame to the next.
struct Batch {
  engine::SceneView& view;
  engine::Vector3 origin;
  engine::Color color;
  std::vector<engine::Vertex2D>& vertices;
  std::vector<int>& indices;

  // Corners bottom-left, bottom-right, top-right, top-left in local world units with their uv.
  void Quad(const engine::Vector2 (&p)[4], const engine::Vector2 (&uv)[4]) {
    // Taken before the corners are added, so the second quad's indices start at 4: 4, 5, 6 and 4,
    // 6, 7.
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
      vertices.push_back({view.WorldToScreen(origin + engine::Vector3{p[i].x, p[i].y, 0.0f}), color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }

  void Flush(const std::shared_ptr<engine::Material>& material) {
    if (!indices.empty()) view.backend().DrawTriangles(material->mainTexture().get(), vertices, indices, material->blendMode);
    vertices.clear();
    indices.clear();
  }
};

}  // namespace

void TerrainPieceRenderer::DrawFill(engine::SceneView& view) {
  if (!fillMaterial || fillTileSize <= 0.0f) return;
  const engine::Vector3 origin = transform().position();
  const engine::Bounds seen = view.camera().viewBounds();
  Batch batch{view, origin, view.Lit(fillMaterial->color(), fillMaterial->blendMode), m_vertices, m_indices};
  const float w = fillTileSize;
  const float viewBottom = seen.min().y - origin.y, viewTop = seen.max().y - origin.y;
  ForEachTilePart(m_profile, w, seen.min().x - origin.x, seen.max().x - origin.x,
                  [&](float xa, float ya, float xb, float yb, float u0, float u1) {
                    // Rows are limited to the view plus one tile on either side, so a very deep
                    // fill costs no more than what can be seen.
                    const float bottom = std::max(m_bottom, viewBottom - w);
                    const float top = std::min(std::max(ya, yb), viewTop + w);
                    // Rows lie on multiples of w, not on the fill's bottom, which keeps the
                    // texture aligned between pieces of different depth. With w = 2 and bottom -1
                    // the first row starts at -2 and is cut at -1.
                    for (float row = std::floor(bottom / w); row * w < top; row += 1.0f) {
                      const float lo = std::max(row * w, bottom), hi = (row + 1.0f) * w;
                      const float ta = std::min(hi, ya), tb = std::min(hi, yb);
                      if (ta <= lo && tb <= lo) continue;
                      auto v = [&](float y) { return std::clamp((y - row * w) / w, 0.0f, 1.0f); };
                      // Where one end of the ground lies below this row, its corner is held at lo,
                      // so the quad narrows to a triangle instead of folding over.
                      batch.Quad({{xa, lo}, {xb, lo}, {xb, std::max(tb, lo)}, {xa, std::max(ta, lo)}},
                                 {{u0, v(lo)}, {u1, v(lo)}, {u1, v(tb)}, {u0, v(ta)}});
                    }
                  });
  batch.Flush(fillMaterial);
}

void TerrainPieceRenderer::DrawCap(engine::SceneView& view) {
  if (!capMaterial || capTileSize.x <= 0.0f) return;
  const engine::Vector3 origin = transform().position();
  const engine::Bounds seen = view.camera().viewBounds();
  Batch batch{view, origin, view.Lit(capMaterial->color(), capMaterial->blendMode), m_vertices, m_indices};
  // With the default sizes and no offset, below is about 0.4 and above about 0.62, so the rolling
  // line lies on the profile. An offset shifts the whole band up without changing its height.
  const float below = capRollingLine * capTileSize.y - capOffset, above = capTileSize.y - below;
  ForEachTilePart(m_profile, capTileSize.x, seen.min().x - origin.x, seen.max().x - origin.x,
                  [&](float xa, float ya, float xb, float yb, float u0, float u1) {
                    batch.Quad({{xa, ya - below}, {xb, yb - below}, {xb, yb + above}, {xa, ya + above}},
                               {{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}});
                  });
  batch.Flush(capMaterial);
}
