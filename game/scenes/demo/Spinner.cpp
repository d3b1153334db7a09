/*
 * Adds speed times the frame's length to the local z angle, so the turn per second does not depend
 * on the frame rate.
 */
#include "scenes/demo/Spinner.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace scenes::demo {

void Spinner::Deserialize(const engine::FieldReader& reader) { reader.Read("speed", speed); }

void Spinner::Update() {
  engine::Vector3 e = transform().localEulerAngles();
  e.z += speed * engine::Time::deltaTime();
  transform().SetLocalEulerAngles(e);
}

}  // namespace scenes::demo
