#include "scenes/demo/RingProgress.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"

namespace scenes::demo {

RingProgress::RingProgress() {
  // The demo's ring: smaller and thicker than the HUD's default.
  radius = 80.0f;
  width = 16.0f;
  points = 96;
}

void RingProgress::Deserialize(const engine::FieldReader& reader) {
  UICircleProgress::Deserialize(reader);
  reader.Read("animationSpeed", animationSpeed);
}

void RingProgress::Update() {
  if (animationSpeed != 0.0f) SetProgress(std::fmod(engine::Time::time() * animationSpeed, 1.0f));
}

}  // namespace scenes::demo
