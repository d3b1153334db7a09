/*
 * Adds up fractional turns from frame time and shows them rounded to whole angle steps.
 */
#include "ui/LoadingIcon.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace GameUI {

void LoadingIcon::Deserialize(const engine::FieldReader& reader) {
  reader.Read("clockwise", clockwise);
  reader.Read("angleInterval", angleInterval);
  reader.Read("speed", speed);
}

void LoadingIcon::Update() {
  if (speed == 0.0f || angleInterval == 0.0f) return;  // a misconfigured icon stands still
  const float turns = engine::Time::deltaTime() / speed;
  time += clockwise ? -turns : turns;
  engine::Vector3 angles = transform().localEulerAngles();
  // Rounding touches just the shown angle, so small frames still add up. With a 45 degree
  // interval, time = -0.3 gives -2.4 steps, rounded to -2, or -90 degrees.
  angles.z = angleInterval * engine::Mathf::Round(time * 360.0f / angleInterval);
  transform().SetLocalEulerAngles(angles);
}

}  // namespace GameUI
