/*
 * Each frame maps the pointer's x to a pitch between two limits and writes it to the AudioSource
 * beside it.
 */
#include "scenes/demo/PitchFollower.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace scenes::demo {

void PitchFollower::Deserialize(const engine::FieldReader& reader) {
  reader.Read("minPitch", minPitch);
  reader.Read("maxPitch", maxPitch);
}

void PitchFollower::Update() {
  // Polled before the source lookup, so Escape works without an AudioSource too.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Engine::Current().RequestQuit();
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) return;
  const float w = float(engine::Screen::width());
  // A screen without width takes the middle pitch, which avoids dividing by zero.
  const float t = w > 0.0f ? engine::Mathf::Clamp01(engine::Input::mousePosition().x / w) : 0.5f;
  source->pitch = engine::Mathf::Lerp(minPitch, maxPitch, t);
}

}  // namespace scenes::demo
