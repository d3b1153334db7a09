#pragma once
// A push button: a click (press and release on it, no drag between) raises onClick while the
// button is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  /// Raises onClick as a click would, when active and interactable.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
