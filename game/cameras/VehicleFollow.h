#pragma once

#include "cameras/TargetFocus.h"

namespace engine {
class Rigidbody2D;
}

namespace Cameras {

/// The race camera: frames the car like TargetFocus, with the offset and zoom moving from their
/// standing values to their full-speed values as the car gets faster, an optional shake that grows
/// with speed and an optional lag while the car accelerates hard (so it surges ahead in the picture).
class VehicleFollow : public TargetFocus {
 public:
  /// A jitter of the camera, harder and faster with speed.
  struct ShakeEffect {
    bool enabled = false;
    /// Seconds between two shake targets at rest, and at full speed.
    float minFrequency = 0.2f;
    float maxFrequency = 0.08f;
    /// Shake distance in world units at rest, and at full speed.
    float minForce = 0.0f;
    float maxForce = 0.15f;
    float xAxisRatio = 0.3f;
    float yAxisRatio = 1.0f;
    engine::Vector2 targetExtraPos{};
    engine::Vector2 currentExtraPos{};
    /// Game time of the last shake target.
    float lastUpdate = 0.0f;
  };

  /// Slower following while the car accelerates hard.
  struct AccelerationEffect {
    bool enabled = false;
    /// World units per s^2 above which the lag begins, and of the strongest lag.
    float minAcceleration = 3.0f;
    float maxAcceleration = 10.0f;
    /// Smallest share of the normal following speed.
    float minRatio = 0.2f;
    /// Time constant (s) of the acceleration estimate.
    float smoothnessLerp = 0.3f;
    /// Car speed in km/h at which the lag has faded out.
    float maxSpeed = 50.0f;
  };

  /// Screen width fraction the car fills at full speed (`targetScale` applies at rest).
  float targetScale2 = 0.5f;
  /// Camera offset at full speed (`center` applies at rest).
  engine::Vector2 center2{};
  /// Smooth the horizontal (vertical) movement; when false the camera follows at once.
  bool lerpX = true;
  bool lerpY = true;
  /// World units per second at which the full-speed settings apply.
  float maxSpeed = 50.0f;
  ShakeEffect shakeEffect;
  AccelerationEffect accelerationEffect;
  /// The target's body, found when the target is set; may be null.
  engine::Ref<engine::Rigidbody2D> targetRigidbody;
  engine::Vector2 oldVelocity{};
  /// Smoothed absolute acceleration per axis.
  engine::Vector2 currentAcceleration{};

  void Awake() override;
  /// Reads the TargetFocus fields, "targetScale2", "center2", "lerpX", "lerpY", "maxSpeed",
  /// "shakeEffect" and "accelerationEffect" (records of their fields).
  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void OnTargetChanged() override;
  void OnUpdateCamera(float deltaTime) override;

 private:
  void FindRigidbody();
  /// The shake offset of this update (zero when disabled); `b` is the speed factor.
  engine::Vector2 Shake(float b, float deltaTime);
  /// Scales the following factors while the car accelerates hard.
  void ApplyAccelerationLag(engine::Vector2 velocity, float& fx, float& fy);
};

}  // namespace Cameras
