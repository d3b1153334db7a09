/*
 * Works on both sides of the physics step: FixedUpdate filters the spin before it, LeanAfterStep
 * overwrites the roll after it.
 */
#include "vehicles/MotoPhysics.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

engine::Rigidbody* MotoPhysics::rigidbody() {
  if (!m_rigidbody) m_rigidbody = GetComponent<engine::Rigidbody>();
  return m_rigidbody.get();
}

void MotoPhysics::FixedUpdate() {
  engine::Rigidbody* body = rigidbody();
  if (!body) return;
  const engine::Quaternion q = transform().rotation();
  // Taken into the bike's own axes, so that z is the roll, and turned back to world axes below.
  engine::Vector3 local = engine::Quaternion::Inverse(q) * body->angularVelocity();
  local.z = 0.0f;
  body->SetAngularVelocity(q * local);
  StartCoroutine(LeanAfterStep());
}

engine::Routine MotoPhysics::LeanAfterStep() {
  co_await engine::WaitForFixedUpdate{};
  engine::Vector3 e = transform().eulerAngles();
  // Half input gives -30 * 0.5 = -15 degrees; x and y keep what the step produced.
  transform().SetEulerAngles({e.x, e.y, -kMaxLean * engine::Input::GetAxis("Horizontal")});
}
