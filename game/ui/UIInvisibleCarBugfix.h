#pragma once
// The switch of the visibility fix in the options: its label reads "<reflections>: OFF" while a
// fix exists, and a click turns the fix's switch off.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

namespace GameUI {

class UIInvisibleCarBugfix : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Text> uiText;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
};

}  // namespace GameUI
