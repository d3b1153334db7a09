#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

/// Draws the particles of the ParticleSystem on the same object as tinted squares of `sprite`
/// (or the material's "_MainTex", or a soft round dot), lit like sprites unless additive.
class ParticleSystemRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;

  Bounds bounds() const override;
  void Render(SceneView& view) override;
  /// Reads the renderer fields and "sprite".
  void Deserialize(const FieldReader& reader) override;

  /// The soft white dot drawn when no sprite or texture is given.
  static const std::shared_ptr<Texture2D>& DefaultTexture();

 private:
  ParticleSystem* system() const;
  mutable Ref<ParticleSystem> m_system;
};

}  // namespace engine
