/*
 * Fires a burst whenever the clock reaches m_next, then sets the next one interval from now.
 */
#include "scenes/demo/BurstEmitter.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace demo {

void BurstEmitter::Update() {
  if (engine::Time::time() < m_next) return;
  m_next = engine::Time::time() + interval;
  if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Emit(count);
}

}  // namespace demo
