/*
 * Switches a panel's renderer between a plain slot colour and a painted texture, remembering the
 * colour while the painting is shown.
 */
#include "tuning/PaintableObject.h"

#include "engine/core/FieldReader.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

void PaintableObject::Deserialize(const engine::FieldReader& r) {
  ColorableObject::Deserialize(r);
  r.ReadEnum("paintTag", paintTag, VehicleTags::Names());
}

void PaintableObject::SetColor(const engine::Color& newColor) {
  m_color = newColor;
  if (!m_paintedTexture) ApplyColor(newColor);
}

void PaintableObject::SetPaintedTexture(bool painted) {
  m_paintedTexture = painted;
  if (auto* r = spriteRenderer()) r->color = painted ? engine::Color::white() : m_color;
}

void PaintableObject::SetTexture(std::shared_ptr<engine::Texture2D> newTexture) {
  m_texture = std::move(newTexture);
  if (auto* r = spriteRenderer()) {
    engine::MaterialPropertyBlock block;
    // Fetching the current block first keeps the renderer's other properties when the texture is
    // put in.
    r->GetPropertyBlock(block);
    block.SetTexture(kPaintTexProperty, m_texture);
    r->SetPropertyBlock(block);
  }
}

// Drops only the panel's share; another holder, such as a painter, keeps the texture alive.
void PaintableObject::OnDestroy() { m_texture.reset(); }
