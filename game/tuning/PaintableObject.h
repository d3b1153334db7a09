#pragma once
// A colourable panel that can also carry a painted texture (decals, brush strokes, stickers). While
// the texture is shown the panel remembers the colours it is given without showing them.

#include <memory>

#include "tuning/ColorableObject.h"

namespace engine {
class Texture2D;
}

class PaintableObject : public ColorableObject {
 public:
  /// The material property the panel's renderer draws the painted texture from.
  static constexpr const char* kPaintTexProperty = "_PaintTex";

  /// The panel's identity for painting and for the stored texture.
  VehicleTags::Tags paintTag = VehicleTags::Tags::Body;

  const std::shared_ptr<engine::Texture2D>& texture() const { return m_texture; }
  const engine::Color& color() const { return m_color; }
  bool paintedTexture() const { return m_paintedTexture; }
  /// Shows the texture in its own colours (white renderer) or the remembered colour as stored.
  void SetPaintedTexture(bool painted);
  /// The panel takes the texture and shows it through its renderer's own property block.
  void SetTexture(std::shared_ptr<engine::Texture2D> newTexture);

  void SetColor(const engine::Color& newColor) override;
  void Deserialize(const engine::FieldReader& reader) override;
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Texture2D> m_texture;
  bool m_paintedTexture = false;
  engine::Color m_color = engine::Color::white();
};
