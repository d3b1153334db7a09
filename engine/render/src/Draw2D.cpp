/*
 * Turns images, sprites, nine-slice panels, meshes and text into quads and triangles for the
 * render backend. Positions go through the caller's transform here, so the backend receives them
 * already placed. Sprites and text end in DrawImage, while panels are cut into up to nine quads.
 * Clip rectangles form a stack, and each push or effective pop tells the backend which one now
 * holds.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Corners run top left, top right, bottom right, bottom left with y down. A flip swaps the left
// and right positions but leaves the source alone, so the picture is mirrored inside the same
// rectangle.
Quad MakeQuad(const Rect& r, const Affine2D& xf, const Rect& source, const Color& tint, bool flipX) {
  Quad q;
  Vector2 tl{r.x, r.y}, tr{r.xMax(), r.y}, br{r.xMax(), r.yMax()}, bl{r.x, r.yMax()};
  if (flipX) {
    std::swap(tl, tr);
    std::swap(bl, br);
  }
  q.corners[0] = xf.Apply(tl);
  q.corners[1] = xf.Apply(tr);
  q.corners[2] = xf.Apply(br);
  q.corners[3] = xf.Apply(bl);
  q.source = source;
  q.color = tint;
  return q;
}

}  // namespace

Draw2D::Draw2D(IRenderBackend& backend, TextRenderer* text) : m_backend(backend), m_text(text) {}

void Draw2D::DrawImage(const Texture2D& texture, const Rect& rect, const Color& tint, const Affine2D& xf,
                       Rect source, BlendMode blend, bool flipX) {
  // A source without area stands for the whole texture.
  if (source.width <= 0.0f || source.height <= 0.0f) source = texture.rect();
  m_backend.DrawQuad(&texture, MakeQuad(rect, xf, source, tint, flipX), blend);
}

void Draw2D::DrawSprite(const Sprite& sprite, const Rect& rect, const Color& tint, const Affine2D& xf) {
  if (!sprite.texture()) return;
  DrawImage(*sprite.texture(), rect, tint, xf, sprite.rect());
}

void Draw2D::DrawNineSlice(const Texture2D& texture, Rect source, const SpriteBorder& border, const Rect& rect,
                           const Color& tint, const Affine2D& xf, float borderScale, bool fillCenter) {
  if (source.width <= 0.0f || source.height <= 0.0f) source = texture.rect();
  // borderScale changes only the drawn border sizes; the cuts in the source stay at the unscaled
  // border.
  float l = border.left * borderScale, r = border.right * borderScale;
  float t = border.top * borderScale, b = border.bottom * borderScale;
  // Borders too wide for the target shrink in proportion, or the left and right columns would
  // overlap. Borders 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
  // middle column vanishes.
  if (l + r > rect.width && l + r > 0.0f) {
    float k = rect.width / (l + r);
    l *= k, r *= k;
  }
  if (t + b > rect.height && t + b > 0.0f) {
    float k = rect.height / (t + b);
    t *= k, b *= k;
  }
  // Destination columns and rows (y down) and the matching source columns and rows (y up).
  float dx[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
  float dy[4] = {rect.y, rect.y + t, rect.yMax() - b, rect.yMax()};
  Affine2D place = xf;
  if (xf.b == 0.0f && xf.c == 0.0f && xf.a > 0.0f && xf.d > 0.0f) {
    // Upright: the slices meet on whole screen pixels, each boundary rounded once, so no
    // rounding of a slice's own edges can open a seam between two of them.
    for (float& x : dx) x = std::round(xf.a * x + xf.tx);
    for (float& y : dy) y = std::round(xf.d * y + xf.ty);
    // The cuts above already include xf, so the quads must not be transformed a second time.
    place = Affine2D{};
  }
  const float sx[4] = {source.x, source.x + border.left, source.xMax() - border.right, source.xMax()};
  // Source y runs up, so the top row starts at yMax and the values fall from row to row; that is
  // why the lower edge of a slice below is sy[row + 1].
  const float sy[4] = {source.yMax(), source.yMax() - border.top, source.y + border.bottom, source.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      Rect src{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
      // Zero borders and fully squeezed middles leave slices without area, which need no draw
      // call.
      if (dst.width <= 0.0f || dst.height <= 0.0f || src.width <= 0.0f || src.height <= 0.0f) continue;
      m_backend.DrawQuad(&texture, MakeQuad(dst, place, src, tint, false), BlendMode::Alpha);
    }
  }
}

void Draw2D::DrawNineSlice(const Sprite& sprite, const Rect& rect, const Color& tint, const Affine2D& xf,
                           float borderScale) {
  if (!sprite.texture()) return;
  // Without borders no part has to keep its size, so one stretched quad does the job.
  if (sprite.border().empty()) {
    DrawImage(*sprite.texture(), rect, tint, xf, sprite.rect());
    return;
  }
  DrawNineSlice(*sprite.texture(), sprite.rect(), sprite.border(), rect, tint, xf, borderScale);
}

void Draw2D::FillRect(const Rect& rect, const Color& color, const Affine2D& xf) {
  // A null texture marks a quad of plain colour.
  m_backend.DrawQuad(nullptr, MakeQuad(rect, xf, Rect{}, color, false), BlendMode::Alpha);
}

void Draw2D::DrawMesh(std::span<const Vertex2D> vertices, std::span<const int> indices, const Texture2D* texture,
                      const Affine2D& xf, BlendMode blend) {
  // The vertices are copied so that the caller's stay untransformed; the scratch buffer is
  // overwritten by the next call.
  m_scratch.assign(vertices.begin(), vertices.end());
  for (Vertex2D& v : m_scratch) v.position = xf.Apply(v.position);
  m_backend.DrawTriangles(texture, m_scratch, indices, blend);
}

Vector2 Draw2D::DrawText(std::string_view text, const TextStyle& style, const Rect& rect, const Color& color,
                         TextAnchor anchor, const Affine2D& xf) {
  if (!m_text || text.empty()) return {};
  TextStyle s = style;
  // A negative wrap width means wrapping at the rectangle's width, at least 1. Zero is passed on
  // as it is.
  if (s.wrapWidth < 0) s.wrapWidth = std::max(1, int(rect.width));
  auto texture = m_text->Render(text, s);
  if (!texture) return {};
  float w = float(texture->width()), h = float(texture->height());
  // The anchor counts through a 3 by 3 grid row by row: value 5 gives column 2 and row 1, the
  // right edge at middle height. Half the free space times the column or row then gives the
  // offset.
  int column = int(anchor) % 3, row = int(anchor) / 3;
  float x = rect.x + (rect.width - w) * 0.5f * float(column);
  float y = rect.y + (rect.height - h) * 0.5f * float(row);
  // Whole pixels keep glyphs sharp when nothing rotates or scales them.
  if (xf.isTranslationOnly()) {
    // The translation is added before rounding and taken off again because DrawImage applies it
    // later. With x 10.3 and tx 0.5 the sum rounds to 11, x becomes 10.5 and the text lands on 11.
    x = std::round(x + xf.tx) - xf.tx;
    y = std::round(y + xf.ty) - xf.ty;
  }
  DrawImage(*texture, Rect{x, y, w, h}, color, xf);
  // This is the rendered text's size before xf, and it may exceed the rectangle.
  return {w, h};
}

void Draw2D::PushClipRect(const Rect& screenRect) {
  Rect clip = screenRect;
  if (!m_clips.empty()) {
    const Rect& outer = m_clips.back();
    float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
    float x1 = std::min(clip.xMax(), outer.xMax()), y1 = std::min(clip.yMax(), outer.yMax());
    // A nested clip can only narrow the outer one. Where the two do not meet, the size stops at
    // zero instead of turning negative.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  m_clips.push_back(clip);
  m_backend.SetClipRect(clip);
}

void Draw2D::PopClipRect() {
  // A pop without a matching push is ignored.
  if (m_clips.empty()) return;
  m_clips.pop_back();
  if (m_clips.empty()) {
    // Once the last clip is gone, an empty optional tells the backend that no clip applies.
    m_backend.SetClipRect(std::nullopt);
  } else {
    m_backend.SetClipRect(m_clips.back());
  }
}

}  // namespace engine
