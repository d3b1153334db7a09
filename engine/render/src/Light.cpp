/*
 * Draws a point light as an additively blended glow sprite placed by the object's transform.
 * Directional lights and point lights without a sprite draw nothing, and their bounds shrink to a
 * point at the object's position. Loading goes through the Renderer base first and then reads the
 * light's own fields.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/SceneView.h"

namespace engine {

Bounds Light::bounds() const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  if (type != Type::Point || !glowSprite) return Bounds(m.MultiplyPoint({}), Vector3{});
  return glowSprite->WorldBounds(m);
}

void Light::Render(SceneView& view) {
  if (type != Type::Point || !glowSprite || !glowSprite->texture() || intensity <= 0.0f) return;
  // Intensity scales the colour channels, which may pass 1 here; alpha is not scaled, only capped
  // at 1.
  Color glow{color.r * intensity, color.g * intensity, color.b * intensity, std::min(1.0f, color.a)};
  view.DrawTexture(glowSprite->texture().get(), glowSprite->rect(), glowSprite->localRect(), transform().localToWorldMatrix(), glow,
                   BlendMode::Additive);
}

void Light::Deserialize(const FieldReader& reader) {
  Renderer::Deserialize(reader);
  // In a template's component list "type" names the component, so the kind is "lightType" there.
  const char* key = reader.Has("lightType") ? "lightType" : "type";
  // Starting from the current type means a missing or non-integer key keeps it without a warning,
  // while an integer such as 2 warns and keeps it too.
  int t = int(type);
  if (reader.Has(key) && reader.node()[key].is_number_integer()) reader.Read(key, t);
  if (t == 0 || t == 1) {
    type = Type(t);
  } else {
    reader.Warn(key, "expected 0 (directional) or 1 (point)");
  }
  reader.Read("color", color);
  reader.Read("intensity", intensity);
  reader.ReadAsset("glowSprite", glowSprite);
}

}  // namespace engine
