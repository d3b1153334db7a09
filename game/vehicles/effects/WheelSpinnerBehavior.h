#pragma once
// A spinner ornament inside a rim: it takes up the wheel's turning with a long time constant, so it
// keeps spinning long after the wheel has stopped. Outside the race scene (garage, previews) it
// turns slowly on its own.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}

namespace Vehicles::Effects {

class WheelSpinnerBehavior : public engine::Component {
 public:
  static constexpr const char* kRaceScene = "scene_01";
  /// Degrees per second of the ornament in a preview scene.
  static constexpr float kPreviewSpin = -45.0f;

  /// Time constant, s, of following the wheel's angular velocity.
  float lerp = 50.0f;
  /// The wheel: the body two levels up; may be none.
  engine::Ref<engine::Rigidbody2D> attachedRigidbody;
  float lastAngularVelocity = 0.0f;
  /// Degrees per second.
  float angularVelocity = 0.0f;
  /// Degrees about the screen normal.
  float rotation = 0.0f;
  bool previewScene = false;

  /// Reads "lerp".
  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void LateUpdate() override;
};

}  // namespace Vehicles::Effects
