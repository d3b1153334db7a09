#pragma once
// Turns its object about the screen axis at a steady rate.

#include "engine/core/Component.h"

namespace demo {

class Spinner : public engine::Component {
 public:
  /// Degrees per second, counter-clockwise positive.
  float speed = -90.0f;

 protected:
  void Update() override;
};

}  // namespace demo
