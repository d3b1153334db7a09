#pragma once
// Bends the pitch of the sound on its object with the pointer's x across the screen, and ends the
// demo on Escape (the phone's back button).

#include "engine/core/Component.h"

namespace scenes::demo {

class PitchFollower : public engine::Component {
 public:
  float minPitch = 0.5f;
  float maxPitch = 2.0f;

 void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
};

}  // namespace scenes::demo
