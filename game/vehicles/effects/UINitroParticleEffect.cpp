/*
 * Fades a particle glow with the player's nitro. Update reads the shared RaceScreenCar state,
 * moves `emission` towards 1 or 0, and scales both the opacity and the particle rate by it.
 */
#include "vehicles/effects/UINitroParticleEffect.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/effects/RaceScreenCar.h"

namespace Vehicles::Effects {

void UINitroParticleEffect::Deserialize(const engine::FieldReader& r) {
  r.Read("maxEmission", maxEmission);
  r.Read("color", color);
  if (maxEmission < 0) {
    r.Warn("maxEmission", "must not be negative; the glow uses 0");
    maxEmission = 0;
  }
}

void UINitroParticleEffect::Start() {
  m_particles = GetComponent<engine::ParticleSystem>();
  if (!m_particles) engine::Log::Warning("UINitroParticleEffect: no particle system on " + gameObject().name());
}

void UINitroParticleEffect::Update() {
  const Car::CarBehavior* car = RaceScreenCar::player();
  const bool burning = car && !RaceScreenCar::raceOver() && car->useNitro && car->remainingNitro() > 0.0f;
  // Each frame covers dt / 0.2 of the remaining gap: at dt 0.02 a starting glow goes 0, 0.1, 0.19.
  // The fade advances even without a particle system.
  emission = engine::Mathf::Lerp(emission, burning ? 1.0f : 0.0f, engine::Time::deltaTime() / kFadeLerp);
  if (!m_particles) return;
  engine::Color c = color;
  // Scaled on a copy, so `color` keeps its configured alpha as the full-glow value.
  c.a *= emission;
  m_particles->main.startColor = c;
  m_particles->emission.rateOverTime = emission * static_cast<float>(maxEmission);
}

}  // namespace Vehicles::Effects
