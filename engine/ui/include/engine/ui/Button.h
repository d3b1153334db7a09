#pragma once
// A push button: a click (press and release on it, no drag between) raises onClick while the
// button is interactable, and makes its click sound (UiClickSound).

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  /// Which click sound a tap makes (the application's numbering); -1 for none.
  int clickSound = 0;

  /// Raises onClick and makes the click sound as a click would, when active and interactable.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  void Deserialize(const FieldReader& reader) override;
};

}  // namespace engine
