#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A light. A directional light (the sun) adds `color` x `intensity` to the scene light that
/// multiplies every scene sprite (see RenderSettings); a point light with a `glowSprite` draws it
/// additively at its transform, `color` x `intensity`, sorted like any renderer.
class Light : public Renderer {
 public:
  enum class Type { Directional, Point };

  Type type = Type::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  /// May be null: the light then only lights (directional) or shows nothing (point).
  std::shared_ptr<Sprite> glowSprite;

  Bounds bounds() const override;
  void Render(SceneView& view) override;

  /// Reads the renderer fields and "lightType" (or a numeric "type": 0 directional, 1 point),
  /// "color", "intensity", "glowSprite".
  void Deserialize(const FieldReader& reader) override;
};

}  // namespace engine
