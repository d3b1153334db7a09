#pragma once
// The exhaust of a car: smoke that thickens with the throttle, a backfire flame with one of the
// backfire sounds when a turbo car lifts off fast, and the nitro flame while nitro burns.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class ObjectTemplate;
class ParticleSystem;
}  // namespace engine

namespace Vehicles::Car {
class CarBehavior;
}

namespace Vehicles::Effects {

class CarExhaustParticles : public engine::Component {
 public:
  /// The throttle drop per second beyond which a lift-off backfires (1 per 0.6 s).
  static constexpr float kLiftOffDropPerSecond = 1.0f / 0.6f;
  /// Shortest game time between two backfires, s.
  static constexpr float kBackfireInterval = 0.07f;

  // Designer fields: particle object templates (each holding a ParticleSystem) and clips.
  std::shared_ptr<engine::ObjectTemplate> smokeParticleTemplate;
  std::shared_ptr<engine::ObjectTemplate> fireParticleTemplate;
  std::shared_ptr<engine::ObjectTemplate> nitroParticleTemplate;
  std::vector<std::shared_ptr<engine::AudioClip>> backfireSounds;
  /// The mixer group the backfire sounds play through, as the car's other sounds do; optional.
  std::shared_ptr<engine::AudioMixerGroup> backfireOutput;

  // Instantiated on activation; any may be null when its template is missing.
  engine::Ref<engine::ParticleSystem> smokeParticle;
  engine::Ref<engine::ParticleSystem> fireParticle;
  engine::Ref<engine::ParticleSystem> nitroParticle;
  std::vector<engine::Ref<engine::AudioSource>> backfireAudios;
  Car::CarBehavior* carBehavior = nullptr;
  float lastAcceleration = 0.0f;
  /// Game time of the last backfire; far in the past at first, so the first lift-off fires.
  float lastFireEmission = -1.0e9f;

  /// Backfires so far (for the strip tool and tests).
  int backfireCount() const { return m_backfires; }

  /// Reads the three templates ("smokeParticleTemplate"...), "backfireSounds" (clip paths) and
  /// "backfireOutput" (a mixer group path).
  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void Update() override;

 private:
  engine::ParticleSystem* Spawn(const std::shared_ptr<engine::ObjectTemplate>& tpl, const char* what);
  void Backfire();

  int m_backfires = 0;
};

}  // namespace Vehicles::Effects
