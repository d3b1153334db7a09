#pragma once
// Keeps a motorbike upright and leans it with the steering input. Unlike the cars it works on a 3D
// body: each physics step it removes the spin about the bike's own forward axis, and right after
// the step it sets the lean from the horizontal input axis (at most 30 degrees each way).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

class MotoPhysics : public engine::Component {
 public:
  static constexpr float kMaxLean = 30.0f;  // degrees at full input

  engine::Rigidbody* rigidbody();
  void FixedUpdate() override;

 private:
  engine::Routine LeanAfterStep();
  engine::Ref<engine::Rigidbody> m_rigidbody;  // the bike body on this object, found on first use
};
