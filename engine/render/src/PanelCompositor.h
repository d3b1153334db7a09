#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Matrix4x4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// The CPU stand-in for the panel and car shaders: composes a sprite with its painted texture
/// ("_PaintTex", a per-pixel tint of colour and alpha, so it never paints outside the sprite's
/// shape) and the car's reflection band (a soft diagonal highlight whose place follows the
/// rotation in "_ReflectRotatMatrix", masked by the sprite's alpha). The result is cached and
/// composed again only when an input changes.
class PanelCompositor {
 public:
  /// `paint` and `reflection` may each be null (not both); `strength` scales the highlight.
  const Texture2D& Compose(const Sprite& sprite, const Texture2D* paint, const Matrix4x4* reflection, float strength);

  /// Where the reflection band stands, 0..1 over one turn of the matrix's rotation about y.
  static float ReflectionPhase(const Matrix4x4& m);
  int composeCount() const { return m_composeCount; }

 private:
  struct Key {
    std::uint64_t baseId = 0, baseVersion = 0;
    Rect rect;
    std::uint64_t paintId = 0, paintVersion = 0;
    int phaseStep = -1;
    float strength = 0.0f;
    bool operator==(const Key&) const = default;
  };

  std::unique_ptr<Texture2D> m_texture;
  Key m_key;
  bool m_valid = false;
  int m_composeCount = 0;
};

}  // namespace engine
