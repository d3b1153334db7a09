#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Rect.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextRenderer;

/// Where a text sits inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight},
};

/// Immediate drawing in screen pixels (y down) for the UI pass and overlays. Shapes are given
/// in local coordinates and placed by an Affine2D (identity: local = screen), so rotated,
/// scaled or nested UI elements need no other call. Nothing here is darkened by the ambient light.
class Draw2D {
 public:
  /// `text` may be null (DrawText then draws nothing).
  Draw2D(IRenderBackend& backend, TextRenderer* text);

  int width() const { return m_backend.width(); }
  int height() const { return m_backend.height(); }
  IRenderBackend& backend() { return m_backend; }
  TextRenderer* textRenderer() { return m_text; }

  /// `source` in texture pixels (bottom-left origin); an empty source means the whole texture.
  void DrawImage(const Texture2D& texture, const Rect& rect, const Color& tint = Color::white(),
                 const Affine2D& xf = {}, Rect source = {}, BlendMode blend = BlendMode::Alpha, bool flipX = false);
  void DrawSprite(const Sprite& sprite, const Rect& rect, const Color& tint = Color::white(), const Affine2D& xf = {});
  /// Corners keep their size (times `borderScale`), edges stretch along one axis, the centre
  /// along both; borders shrink proportionally when the rect is smaller than they are.
  void DrawNineSlice(const Texture2D& texture, Rect source, const SpriteBorder& border, const Rect& rect,
                     const Color& tint = Color::white(), const Affine2D& xf = {}, float borderScale = 1.0f,
                     bool fillCenter = true);
  /// The sprite's own border; a sprite without one draws as a plain image.
  void DrawNineSlice(const Sprite& sprite, const Rect& rect, const Color& tint = Color::white(),
                     const Affine2D& xf = {}, float borderScale = 1.0f);
  void FillRect(const Rect& rect, const Color& color, const Affine2D& xf = {});
  /// Triangles in local coordinates; uv as in Vertex2D; `texture` may be null for coloured meshes.
  void DrawMesh(std::span<const Vertex2D> vertices, std::span<const int> indices, const Texture2D* texture = nullptr,
                const Affine2D& xf = {}, BlendMode blend = BlendMode::Alpha);
  /// Renders (or takes from the cache) and places the text inside `rect`; wraps at the rect's
  /// width when `style.wrapWidth` is negative. Returns the drawn size in local pixels.
  Vector2 DrawText(std::string_view text, const TextStyle& style, const Rect& rect, const Color& color,
                   TextAnchor anchor = TextAnchor::UpperLeft, const Affine2D& xf = {});

  /// Clips later draws to the intersection with `screenRect` until the matching PopClipRect().
  void PushClipRect(const Rect& screenRect);
  void PopClipRect();

 private:
  IRenderBackend& m_backend;
  TextRenderer* m_text;
  std::vector<Rect> m_clips;
  std::vector<Vertex2D> m_scratch;
};

}  // namespace engine
