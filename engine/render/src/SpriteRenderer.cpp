/*
 * Draws a sprite into a SceneView, tinted by its own colour and the shared material's. Rendering
 * starts from the sprite's texture and rect; when the property block holds a paint texture or
 * reflection matrix, a PanelCompositor made on first need composes a replacement, drawn with the
 * same placement, tint and flips.
 */
#include "engine/render/SpriteRenderer.h"

#include "PanelCompositor.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/SceneView.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

Bounds SpriteRenderer::bounds() const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  // Without a sprite the bounds shrink to zero size at the transform's world position.
  return sprite ? sprite->WorldBounds(m) : Bounds(m.MultiplyPoint({}), Vector3{});
}

void SpriteRenderer::Render(SceneView& view) {
  if (!sprite || !sprite->texture()) return;
  const BlendMode blend = blendMode();
  Color tint = color;
  if (sharedMaterial) tint = tint * sharedMaterial->color();
  tint = view.Lit(tint, blend);

  const Texture2D* texture = sprite->texture().get();
  Rect source = sprite->rect();
  const MaterialPropertyBlock& block = propertyBlock();
  if (!block.isEmpty()) {
    const Texture2D* paint = block.FindTexture("_PaintTex");
    const Matrix4x4* reflection = block.FindMatrix("_ReflectRotatMatrix");
    float strength = sharedMaterial ? sharedMaterial->GetFloat("_ReflectStrength", 0.25f) : 0.25f;
    if (strength <= 0.0f) reflection = nullptr;
    if (paint || reflection) {
      if (!m_panel) m_panel = std::make_unique<PanelCompositor>();
      texture = &m_panel->Compose(*sprite, paint, reflection, strength);
      // The source rect must follow the texture: the sprite's rect addresses its original texture,
      // not the composed one.
      source = texture->rect();
    }
  }
  view.DrawTexture(texture, source, sprite->localRect(), transform().localToWorldMatrix(), tint, blend, flipX, flipY);
}

int SpriteRenderer::composeCount() const { return m_panel ? m_panel->composeCount() : 0; }

void SpriteRenderer::Deserialize(const FieldReader& reader) {
  Renderer::Deserialize(reader);
  reader.ReadAsset("sprite", sprite);
  reader.Read("color", color);
  reader.Read("flipX", flipX);
  reader.Read("flipY", flipY);
}

}  // namespace engine
