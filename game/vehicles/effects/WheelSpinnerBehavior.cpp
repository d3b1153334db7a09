/*
 * Turns an ornament at its own speed. Start finds the wheel's body and picks preview or race
 * behaviour; LateUpdate eases the speed towards the wheel's, except in previews, and adds it to
 * the angle.
 */
#include "vehicles/effects/WheelSpinnerBehavior.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vehicles::Effects {

void WheelSpinnerBehavior::Deserialize(const engine::FieldReader& r) { r.Read("lerp", lerp); }

void WheelSpinnerBehavior::Start() {
  engine::Transform* wheel = transform().parent() ? transform().parent()->parent() : nullptr;
  if (wheel) attachedRigidbody = wheel->gameObject().GetComponent<engine::Rigidbody2D>();
  previewScene = engine::Engine::Current().scenes().activeSceneName() != kRaceScene;
  if (previewScene) angularVelocity = kPreviewSpin;
}

void WheelSpinnerBehavior::LateUpdate() {
  if (!attachedRigidbody) return;
  const float dt = engine::Time::deltaTime();
  if (!previewScene) {
    const float wheel = attachedRigidbody->angularVelocity();
    // With lerp at 50 and dt 0.02 the step is 0.0004 of the gap: a wheel at 1000 degrees per
    // second adds 0.4 to a resting spinner.
    angularVelocity = engine::Mathf::Lerp(angularVelocity, wheel, dt / lerp);
    lastAngularVelocity = wheel;
  }
  rotation += angularVelocity * dt;
  // Sets the world rotation, so the wheel's own turning is not added on top.
  transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation));
}

}  // namespace Vehicles::Effects
