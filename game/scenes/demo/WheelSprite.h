#pragma once
// Gives the SpriteRenderer on its object the demo's wheel drawn in code (DemoArt) on waking.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace scenes::demo {

class WheelSprite : public engine::Component {
 public:
  engine::Color hub = engine::Color::white();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
};

}  // namespace scenes::demo
