#pragma once
// Speed streaks: the particle system on the same object emits more and faster streaks the faster
// the object moves, from `minSpeed` on. Past `maxSpeed` the rate keeps growing; the streaks' speed
// does not.

#include "engine/core/Component.h"
#include "vehicles/effects/FrameSpeed.h"

namespace engine {
class ParticleSystem;
}

namespace Vehicles::Effects {

class SpeedParticleEffect : public engine::Component {
 public:
  /// km/h.
  float minSpeed = 50.0f;
  float maxSpeed = 200.0f;
  /// Particles per second at `maxSpeed`.
  float maxEmission = 40.0f;
  /// Start speed of the streaks at `minSpeed` and at `maxSpeed`, world units per second.
  float minParticleSpeed = 20.0f;
  float maxParticleSpeed = 60.0f;

  /// The rate (particles per s) and start speed for a speed in km/h.
  struct Streaks {
    float rate = 0.0f;
    float startSpeed = 0.0f;
  };
  Streaks StreaksAt(float kmh) const;

  /// Reads the five fields above by name.
  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;

 private:
  engine::ParticleSystem* m_particles = nullptr;
  FrameSpeed m_speed;
};

}  // namespace Vehicles::Effects
