#pragma once
// The race screen's nitro glow: it fades in over about 0.2 s while the player's car burns nitro and
// out again when it stops, the race ends or there is no player car.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Vehicles::Effects {

class UINitroParticleEffect : public engine::Component {
 public:
  /// Time constant, s, of the fade.
  static constexpr float kFadeLerp = 0.2f;

  std::int32_t maxEmission = 200;
  engine::Color color{0.3f, 1.0f, 1.0f, 0.5f};
  /// 0 (dark) to 1 (full glow).
  float emission = 0.0f;

  /// Reads "maxEmission" and "color".
  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;

 private:
  engine::ParticleSystem* m_particles = nullptr;
};

}  // namespace Vehicles::Effects
