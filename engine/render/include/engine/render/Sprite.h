#pragma once

#include <memory>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Nine-slice border widths in texture pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  bool operator==(const SpriteBorder&) const = default;
};

/// A region of a texture placed in the world: `rect` in texture pixels (bottom-left origin),
/// `pivot` normalised within the rect (0.5, 0.5 is the centre), `pixelsPerUnit` texture pixels
/// per world unit, and an optional nine-slice `border` in pixels for UI images.
class Sprite : public Object {
 public:
  using Border = SpriteBorder;

  /// A rect reaching outside the texture is clipped to it; ppu <= 0 is logged and becomes 100.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Border border = {});
  /// The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

  /// The current engine's resources' sprite at `path` (see RenderTypes.h for the file format);
  /// null, logged, when missing or bad.
  static std::shared_ptr<Sprite> Load(const std::string& path);

  const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
  const Rect& rect() const { return m_rect; }
  Vector2 pivot() const { return m_pivot; }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  const Border& border() const { return m_border; }
  /// Size in world units.
  Vector2 size() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }
  /// Local bounds in world units around the pivot (z extent 0).
  Bounds bounds() const;
  /// The sprite's rectangle in world units with the pivot at the origin (y up).
  Rect localRect() const;
  /// Box around the sprite placed by `localToWorld`.
  Bounds WorldBounds(const Matrix4x4& localToWorld) const;

 private:
  Sprite() = default;

  std::shared_ptr<Texture2D> m_texture;
  Rect m_rect;
  Vector2 m_pivot{0.5f, 0.5f};
  float m_pixelsPerUnit = 100.0f;
  Border m_border;
};

}  // namespace engine
