#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/render/BlendMode.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

/// Shared look of renderers: a shader name, a blend mode and named properties.
/// Well-known names: "_MainTex" (texture), "_Color" (multiplied into the tint), "_Tint" (sky
/// colour), "_ReflectStrength" (float, the car reflection band; 0 turns it off).
/// Copying gives an independent material (textures stay shared).
///
/// As an asset: {"type": "Material", "shader": "...", "blend": "alpha"|"additive"|"opaque",
/// "properties": {"_Tint": [r, g, b, a], "_ReflectStrength": 0.2, "_MainTex": "Sky/day.png"}}
/// (a number is a float, 3 or 4 numbers a colour, 16 numbers a row-major matrix, a string a texture).
class Material : public Asset, public MaterialProperties {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
  Material(const Material& other);
  Material& operator=(const Material& other);

  /// Which drawing path a renderer takes; only its name is compared (e.g. "Sprites/Default").
  std::string shader = "Sprites/Default";
  BlendMode blendMode = BlendMode::Alpha;

  using MaterialProperties::SetColor;
  /// "_Color", white when unset.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  /// "_MainTex", null when unset.
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

  void Deserialize(const FieldReader& reader) override;
};

}  // namespace engine
