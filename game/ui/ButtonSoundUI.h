#pragma once
// A click on its object plays the sound "button_click_<index>" through the sound manager.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace GameUI {

class ButtonSoundUI : public engine::Component, public engine::IPointerClickHandler {
 public:
  int index = 0;

  /// The sound manager's tag this button plays.
  std::string soundTag() const { return "button_click_" + std::to_string(index); }

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace GameUI
