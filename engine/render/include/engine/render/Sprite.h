#pragma once

#include <memory>
#include <string>

#include "engine/core/Bounds.h"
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
class Sprite {
 public:
  using Border = SpriteBorder;

  /// A rect reaching outside the texture is clipped to it; ppu <= 0 is logged and becomes 100.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Border border = {});
  /// The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

  /// Loads "<path>.png" (the path may also end in ".png") through the resources, with the
  /// optional sidecar "<path>.json": {"pivot":[x,y], "pixelsPerUnit":n, "border":[l,b,r,t],
  /// "rect":[x,y,w,h], "filter":"point"|"bilinear"}. Logs and returns null when the image is missing or bad.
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

  std::string name;

 private:
  Sprite() = default;

  std::shared_ptr<Texture2D> m_texture;
  Rect m_rect;
  Vector2 m_pivot{0.5f, 0.5f};
  float m_pixelsPerUnit = 100.0f;
  Border m_border;
};

}  // namespace engine
