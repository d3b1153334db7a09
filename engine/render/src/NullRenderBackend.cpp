/*
 * Records clears, quads, triangles and clip changes as entries in one list, in call order, instead
 * of drawing them.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Texture2D.h"

namespace engine {

void NullRenderBackend::Clear(const Color& color) {
  DrawCall call;
  call.kind = Kind::Clear;
  call.quad.color = color;
  m_calls.push_back(call);
}

void NullRenderBackend::DrawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend) {
  // The 6 is the index count of a quad's two triangles. The texture is kept as a bare pointer, not
  // owned.
  m_calls.push_back({Kind::Quad, texture, quad, 6, blend});
}

void NullRenderBackend::DrawTriangles(const Texture2D* texture, std::span<const Vertex2D>,
                                      std::span<const int> indices, BlendMode blend) {
  // The vertices are not kept, only the number of indices.
  m_calls.push_back({Kind::Triangles, texture, Quad{}, indices.size(), blend});
}

void NullRenderBackend::SetClipRect(const std::optional<Rect>& rect) {
  DrawCall call;
  call.kind = Kind::Clip;
  // Without a rectangle the entry keeps the default source, which is how lifting the clip is
  // recorded.
  if (rect) call.quad.source = *rect;
  m_calls.push_back(call);
}

bool NullRenderBackend::Resize(int width, int height) {
  // A size that is not positive is refused and the old one stays.
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  return true;
}

}  // namespace engine
