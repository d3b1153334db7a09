/*
 * Builds sprites as a clamped region of a texture plus a pivot and scale, and derives their
 * extents in local and world space.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Border border) {
  std::shared_ptr<Sprite> sprite(new Sprite());
  if (texture) {
    // The far edges are clamped no lower than the near ones, so the size cannot go negative. On a
    // 64-wide texture, x -10 with width 30 becomes x 0 with width 20.
    float x0 = std::clamp(rect.x, 0.0f, float(texture->width()));
    float y0 = std::clamp(rect.y, 0.0f, float(texture->height()));
    float x1 = std::clamp(rect.xMax(), x0, float(texture->width()));
    float y1 = std::clamp(rect.yMax(), y0, float(texture->height()));
    rect = {x0, y0, x1 - x0, y1 - y0};
  } else {
    rect = {};
  }
  // Written as a negated test so that NaN is replaced too.
  if (!(pixelsPerUnit > 0.0f)) {
    Log::Warning("Sprite: pixels per unit must be positive, using 100");
    pixelsPerUnit = 100.0f;
  }
  sprite->m_texture = std::move(texture);
  sprite->m_rect = rect;
  sprite->m_pivot = pivot;
  sprite->m_pixelsPerUnit = pixelsPerUnit;
  sprite->m_border = border;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  // Read before the call, since the pointer is moved into it.
  Rect r = texture ? texture->rect() : Rect{};
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
  Vector2 s = size();
  // A centred pivot gives a zero centre; pivot (0, 0) on a 2 x 1 sprite gives (1, 0.5).
  Vector3 center{(0.5f - m_pivot.x) * s.x, (0.5f - m_pivot.y) * s.y, 0.0f};
  return Bounds(center, Vector3{s.x, s.y, 0.0f});
}

Rect Sprite::localRect() const {
  Vector2 s = size();
  return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Bounds Sprite::WorldBounds(const Matrix4x4& m) const {
  Rect r = localRect();
  // Starts as a point at one corner, so the origin isn't included by accident; all four corners
  // are needed because rotation can make any of them the extreme.
  Bounds b(m.MultiplyPoint({r.x, r.y, 0}), Vector3{});
  b.Encapsulate(m.MultiplyPoint({r.xMax(), r.y, 0}));
  b.Encapsulate(m.MultiplyPoint({r.x, r.yMax(), 0}));
  b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
  return b;
}

}  // namespace engine
