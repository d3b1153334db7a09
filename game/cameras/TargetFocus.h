#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Camera;
}

namespace Cameras {

/// Orthographic camera controller that keeps a target framed: it centres the target's drawn
/// bounds (plus `center`) and sizes the view so the target's width fills `targetScale` of the
/// screen width. Needs a Camera on the same object.
class TargetFocus : public engine::Component {
 public:
  /// When the camera is updated.
  enum class Updates { PerFrame = 0, PerPhysicsStep = 1, AfterFrame = 2 };
  static constexpr engine::EnumName<Updates> kUpdatesNames[] = {
      {"PerFrame", Updates::PerFrame}, {"PerPhysicsStep", Updates::PerPhysicsStep}, {"AfterFrame", Updates::AfterFrame}};

  Updates updateType = Updates::PerFrame;
  /// Time constant (s) of the camera's movement and zoom.
  float lerp = 0.2f;
  /// Fraction of the screen width the target's width fills.
  float targetScale = 0.8f;
  bool constantBoundsUpdate = false;
  /// Offset of the camera from the target's bounds centre, in world units.
  engine::Vector2 center{};
  /// The camera on the same object, found on activation.
  engine::Ref<engine::Camera> camera;
  /// Kept for designer data; not consulted.
  engine::Vector2 relativeCenter{};
  /// The target's drawn bounds; the centre is relative to the target's position.
  engine::Bounds targetBounds;

  /// The framed object; null when none (or when it has been destroyed).
  engine::Transform* target() const;
  /// Stores the target and calls OnTargetChanged() (which re-measures the bounds).
  void SetTarget(engine::Transform* value);

  /// Re-measures `targetBounds` from the sprites of the target and its active children; leaves
  /// them unchanged when there are none.
  void UpdateBounds();

  /// One camera update that reaches the desired position and size at once (a scene's first
  /// picture); the smoothing is kept for later updates.
  void SnapToTarget();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  /// Reads "target" (object path), "updateType", "lerp", "targetScale", "constantBoundsUpdate",
  /// "center".
  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  /// Runs UpdateBounds().
  virtual void OnTargetChanged();
  /// One camera update over `deltaTime` seconds; nothing without a target or camera.
  virtual void OnUpdateCamera(float deltaTime);

  /// Half the view height at which the target's width fills `scale` of the screen width.
  float FramingSize(float scale) const;
  /// Where the camera looks for `offset`: target position + bounds centre + offset.
  engine::Vector2 DesiredPosition(engine::Vector2 offset) const;

 private:
  engine::Routine UpdateAfterPhysicsStep(float stepLength);

  engine::Ref<engine::GameObject> m_target;
};

}  // namespace Cameras
