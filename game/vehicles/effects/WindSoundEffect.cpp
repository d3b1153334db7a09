/*
 * Sets a sound's volume from the object's measured speed, frame by frame.
 */
#include "vehicles/effects/WindSoundEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Vehicles::Effects {

void WindSoundEffect::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("audioSource", audioSource);
  r.Read("maxSpeed", maxSpeed);
  // Update divides by maxSpeed, so it must stay above zero.
  if (maxSpeed <= 0.0f) {
    r.Warn("maxSpeed", "must be positive; the wind uses 200 km/h");
    maxSpeed = 200.0f;
  }
}

void WindSoundEffect::Update() {
  const float kmh = m_speed.Next(transform().position(), engine::Time::deltaTime());
  // At 200 km/h for full volume, 100 km/h gives 0.5 and 300 km/h is held at 1.
  if (audioSource) audioSource->volume = engine::Mathf::Clamp01(kmh / maxSpeed);
}

}  // namespace Vehicles::Effects
