#pragma once

#include <string>

#include "engine/render/BlendMode.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

/// Shared look of renderers: a shader name, a blend mode and named properties.
/// Well-known names: "_MainTex" (texture), "_Color" (multiplied into the tint), "_Tint" (sky
/// colour). Copying gives an independent material (textures stay shared).
class Material : public MaterialProperties {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string name;
  /// Which drawing path a renderer takes; only its name is compared (e.g. "Sprites/Default").
  std::string shader = "Sprites/Default";
  BlendMode blendMode = BlendMode::Alpha;

  using MaterialProperties::SetColor;
  /// "_Color", white when unset.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  /// "_MainTex", null when unset.
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
};

}  // namespace engine
