#pragma once
// Fires a burst from the particle system on its object every `interval` seconds, the first at once.

#include "engine/core/Component.h"

namespace scenes::demo {

class BurstEmitter : public engine::Component {
 public:
  float interval = 1.5f;
  int count = 40;

 void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;

 private:
  float m_next = 0.0f;
};

}  // namespace scenes::demo
