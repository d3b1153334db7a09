/*
 * Passes colours from a car's colour slot to the sprite renderer on the same object, limiting
 * alpha before it is shown.
 */
#include "tuning/ColorableObject.h"

#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"

engine::SpriteRenderer* ColorableObject::spriteRenderer() {
  if (!m_spriteRenderer) m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
  return m_spriteRenderer.get();
}

void ColorableObject::Deserialize(const engine::FieldReader& r) {
  r.ReadEnum("colorTag", colorTag, VehicleTags::Names());
  r.Read("acceptAlpha", acceptAlpha);
  r.Read("minAlpha", minAlpha);
  r.Read("maxAlpha", maxAlpha);
}

void ColorableObject::Awake() {
  // Clamp needs an ordered range, so limits stored as 0.9 and 0.1 become 0.1 and 0.9.
  if (minAlpha > maxAlpha) std::swap(minAlpha, maxAlpha);
}

void ColorableObject::SetColor(const engine::Color& newColor) { ApplyColor(newColor); }

void ColorableObject::ApplyColor(const engine::Color& c) {
  // With acceptAlpha and the default range, alpha 0 becomes 0.1.
  float alpha = acceptAlpha ? engine::Mathf::Clamp(c.a, minAlpha, maxAlpha) : 1.0f;
  if (auto* r = spriteRenderer()) r->color = {c.r, c.g, c.b, alpha};
}
