#pragma once
// A spinner that turns in steps: the z angle jumps by `angleInterval` degrees, one full turn per
// `speed` seconds, clockwise unless told otherwise.

#include "engine/core/Component.h"

namespace GameUI {

class LoadingIcon : public engine::Component {
 public:
  bool clockwise = true;
  float angleInterval = 45.0f;
  /// Seconds per turn.
  float speed = 1.0f;
  /// Turns so far (negative clockwise).
  float time = 0.0f;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
};

}  // namespace GameUI
