/*
 * Eases a highlight towards its target's anchored position, covering part of the remaining
 * distance each frame.
 */
#include "ui/SelectionBackground.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"

namespace GameUI {

void SelectionBackground::Deserialize(const engine::FieldReader& reader) {
  reader.Read("lerp", lerp);
  reader.ReadComponent("target", target);
}

void SelectionBackground::Update() {
  if (!target || !rectTransform) return;
  // A 0.02 s frame with lerp 0.2 covers a tenth; zero or negative lerp jumps straight there.
  const float t = lerp > 0.0f ? std::clamp(engine::Time::deltaTime() / lerp, 0.0f, 1.0f) : 1.0f;
  const engine::Vector2 from = rectTransform->anchoredPosition();
  rectTransform->SetAnchoredPosition(from + (target->anchoredPosition() - from) * t);
}

}  // namespace GameUI
