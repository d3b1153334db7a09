#pragma once
// Gives the Image on its object a rounded nine-slice frame drawn in code (DemoArt), so the demo
// needs no picture files: the frame's look is data, its pixels are made on waking.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace scenes::demo {

class FrameSprite : public engine::Component {
 public:
  /// Pixels per side of the square texture, and of its border (also the slice width).
  int size = 24;
  int border = 8;
  engine::Color edge = engine::Color::white();
  engine::Color fill = engine::Color::white();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
};

}  // namespace scenes::demo
