#pragma once
// A car panel that takes the colour of one colour slot (the slot whose tag is colorTag).

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "common/VehicleTags.h"

namespace engine {
class SpriteRenderer;
}

class ColorableObject : public engine::Component {
 public:
  VehicleTags::Tags colorTag = VehicleTags::Tags::Body;
  /// Whether the panel shows the alpha of the colour it is given (limited to the range below).
  bool acceptAlpha = false;
  float minAlpha = 0.1f;
  float maxAlpha = 0.9f;

  engine::SpriteRenderer* spriteRenderer();
  /// Shows the colour; the alpha is limited to [minAlpha, maxAlpha] with acceptAlpha, else 1.
  virtual void SetColor(const engine::Color& newColor);

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;

 protected:
  void ApplyColor(const engine::Color& newColor);

 private:
  engine::Ref<engine::SpriteRenderer> m_spriteRenderer;  // on this object, found on first use
};
