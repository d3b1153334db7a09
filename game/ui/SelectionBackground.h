#pragma once
// A highlight that slides to the selected item: each frame its anchored position moves towards the
// target's by the fraction frame time / `lerp`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class SelectionBackground : public engine::Component {
 public:
  /// Time constant of the slide, seconds.
  float lerp = 0.2f;
  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> rectTransform;

  void SetTarget(engine::RectTransform* newTarget) { target = newTarget; }

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override { rectTransform = GetComponent<engine::RectTransform>(); }
  void Update() override;
};

}  // namespace GameUI
