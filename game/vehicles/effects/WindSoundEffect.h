#pragma once
// Wind noise: the audio source's volume follows how fast this object moves, full at `maxSpeed`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "vehicles/effects/FrameSpeed.h"

namespace engine {
class AudioSource;
}

namespace Vehicles::Effects {

class WindSoundEffect : public engine::Component {
 public:
  /// Not owned; may be none (the effect then only measures).
  engine::Ref<engine::AudioSource> audioSource;
  /// km/h of full volume.
  float maxSpeed = 200.0f;

  /// Reads "audioSource" (an object path) and "maxSpeed".
  void Deserialize(const engine::FieldReader& reader) override;
  /// The first frame measures from the origin.
  void Update() override;

 private:
  FrameSpeed m_speed;
};

}  // namespace Vehicles::Effects
