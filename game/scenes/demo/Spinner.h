#pragma once
// Turns its object about the screen axis at a steady rate.

#include "engine/core/Component.h"

namespace scenes::demo {

class Spinner : public engine::Component {
 public:
  /// Degrees per second, counter-clockwise positive.
  float speed = -90.0f;

 void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
};

}  // namespace scenes::demo
