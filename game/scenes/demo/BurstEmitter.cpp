/*
 * A clock-driven trigger for the particle system beside it.
 */
#include "scenes/demo/BurstEmitter.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace scenes::demo {

void BurstEmitter::Deserialize(const engine::FieldReader& reader) {
  reader.Read("interval", interval);
  reader.Read("count", count);
}

void BurstEmitter::Update() {
  if (engine::Time::time() < m_next) return;
  // Counted from the current time, so a late frame gives one burst, not several to catch up.
  m_next = engine::Time::time() + interval;
  if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Emit(count);
}

}  // namespace scenes::demo
