/*
 * Adds speed times the frame's duration to the z angle, so the rate holds at any frame rate.
 */
#include "scenes/demo/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace demo {

void Spinner::Update() {
  engine::Vector3 e = transform().localEulerAngles();
  e.z += speed * engine::Time::deltaTime();
  transform().SetLocalEulerAngles(e);
}

}  // namespace demo
