/*
 * Sets a particle system's rate and start speed from how fast its object moves. Start finds the
 * system and primes the speed measurement; Update feeds each measured speed through StreaksAt.
 */
#include "vehicles/effects/SpeedParticleEffect.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Vehicles::Effects {

void SpeedParticleEffect::Deserialize(const engine::FieldReader& r) {
  r.Read("minSpeed", minSpeed);
  r.Read("maxSpeed", maxSpeed);
  r.Read("maxEmission", maxEmission);
  r.Read("minParticleSpeed", minParticleSpeed);
  r.Read("maxParticleSpeed", maxParticleSpeed);
  // Checked once both speeds are read, because StreaksAt divides by their difference.
  if (maxSpeed <= minSpeed) {
    r.Warn("maxSpeed", "must be above minSpeed; the streaks use 200 km/h");
    maxSpeed = minSpeed + 150.0f;
  }
}

SpeedParticleEffect::Streaks SpeedParticleEffect::StreaksAt(float kmh) const {
  if (kmh <= minSpeed) return {};
  const float t = (kmh - minSpeed) / (maxSpeed - minSpeed);
  // With the default fields, 125 km/h gives t = 0.5, so rate 20 and speed 40; 350 km/h gives t =
  // 2, so rate 80 but speed 60.
  return {static_cast<float>(engine::Mathf::RoundToInt(t * maxEmission)),
          minParticleSpeed + (maxParticleSpeed - minParticleSpeed) * engine::Mathf::Clamp01(t)};
}

void SpeedParticleEffect::Start() {
  m_particles = GetComponent<engine::ParticleSystem>();
  if (!m_particles) engine::Log::Warning("SpeedParticleEffect: no particle system on " + gameObject().name());
  // Without this the first frame would count the distance from the origin as movement.
  m_speed.Reset(transform().position());
}

void SpeedParticleEffect::Update() {
  const Streaks s = StreaksAt(m_speed.Next(transform().position(), engine::Time::deltaTime()));
  if (!m_particles) return;
  m_particles->emission.rateOverTime = s.rate;
  m_particles->main.startSpeed = s.startSpeed;
}

}  // namespace Vehicles::Effects
