#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class PanelCompositor;

/// Draws a sprite at its object's transform, tinted by `color` (times the material's "_Color")
/// and the scene light. Property block overrides it understands:
///  - "_PaintTex" (texture): the painted look of a panel, a per-pixel tint over the sprite, within
///    its shape. A texture filled with the panel's colour looks like the plain tinted panel.
///  - "_ReflectRotatMatrix" (matrix): a soft highlight band over the sprite whose place follows
///    the matrix's rotation about y; scaled by the material's "_ReflectStrength" (default 0.25).
/// Both are composed on the CPU and cached until the sprite, the paint or the band's place change.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  void Render(SceneView& view) override;

  /// Reads the renderer fields and "sprite" (path), "color", "flipX", "flipY".
  void Deserialize(const FieldReader& reader) override;

  /// How often the painted or reflecting look has been composed (for tests and profiling).
  int composeCount() const;

 private:
  std::unique_ptr<PanelCompositor> m_panel;
};

}  // namespace engine
