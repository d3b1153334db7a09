#pragma once
// The engine's voice, next to CarBehavior on the car body. Each frame it reads the engine's speed
// and load from the car and sets the volume and pitch of its recorded layers (EngineSoundMix):
// pitch and brightness follow the revs, and the on-throttle loops give way to the coasting ones
// when the driver lifts. The layers are looping audio sources of the car's template.

#include <vector>

#include "engine/core/Component.h"
#include "vehicles/car/EngineSoundMix.h"

namespace engine {
class AudioSource;
}

namespace Vehicles::Car {

class CarBehavior;

class EngineSoundBehavior : public engine::Component {
 public:
  struct Layer {
    float rpm = 0.0f;  // engine speed the loops were recorded at
    engine::Ref<engine::AudioSource> onThrottle;
    engine::Ref<engine::AudioSource> offThrottle;
  };

  // Designer fields.
  engine::Ref<CarBehavior> car;  // the car whose engine this is; its own object's when not given
  std::vector<Layer> layers;   // ascending rpm; ones out of order or without a positive rpm are dropped
  float volume = 1.0f;         // of the whole engine, 0..1
  float loadLerp = 0.12f;      // seconds: how fast the sound follows the throttle
  float volumeLerp = 0.05f;    // seconds: how fast a layer's volume follows the mix

  /// The load the sound follows now, 0..1, after smoothing.
  float load() const { return m_load; }

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void Update() override;

 private:
  /// Moves every layer's sources a fraction t of the way to the mix for this rpm and load, scaled by master.
  void Apply(float rpm, float load, float master, float t);

  EngineSoundMix m_mix{{}};
  std::vector<EngineSoundMix::LayerGains> m_gains;
  float m_load = 0.0f;
};

}  // namespace Vehicles::Car
