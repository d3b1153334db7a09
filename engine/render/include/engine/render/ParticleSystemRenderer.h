#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

/// Draws the particles of the ParticleSystem on the same object as tinted squares of `sprite`
/// (or the material's "_MainTex", or a soft round dot), lit like sprites unless additive.
/// Stretched particles lie along their velocity instead, the picture's x axis along the motion.
class ParticleSystemRenderer : public Renderer {
 public:
  enum class RenderMode { Billboard, Stretch };
  static constexpr EnumName<RenderMode> kRenderModeNames[] = {{"Billboard", RenderMode::Billboard},
                                                              {"Stretch", RenderMode::Stretch}};

  std::shared_ptr<Sprite> sprite;
  RenderMode renderMode = RenderMode::Billboard;
  /// Stretched only: the length is the particle's size times `lengthScale` plus its speed (world
  /// units per second) times `velocityScale` seconds; the width is its size.
  float lengthScale = 2.0f;
  float velocityScale = 0.0f;

  /// The world length of a stretched particle of `size` moving at `speed`.
  float StretchedLength(float size, float speed) const;

  Bounds bounds() const override;
  void Render(SceneView& view) override;
  /// Reads the renderer fields, "sprite", "renderMode" (by name), "lengthScale" and "velocityScale".
  void Deserialize(const FieldReader& reader) override;

  /// The soft white dot drawn when no sprite or texture is given.
  static const std::shared_ptr<Texture2D>& DefaultTexture();

 private:
  ParticleSystem* system() const;
  mutable Ref<ParticleSystem> m_system;
};

}  // namespace engine
