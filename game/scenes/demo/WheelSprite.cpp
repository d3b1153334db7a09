/*
 * Reads a hub colour and, on waking, puts a freshly drawn wheel in the SpriteRenderer beside it;
 * without a renderer it logs a warning and draws nothing.
 */
#include "scenes/demo/WheelSprite.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/demo/DemoArt.h"

namespace scenes::demo {

void WheelSprite::Deserialize(const engine::FieldReader& reader) { reader.Read("hub", hub); }

void WheelSprite::Awake() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::Log::Warning("WheelSprite on " + gameObject().name() + " has no SpriteRenderer to draw into.");
    return;
  }
  renderer->sprite = MakeWheelSprite(engine::Color32::From(hub));
}

}  // namespace scenes::demo
