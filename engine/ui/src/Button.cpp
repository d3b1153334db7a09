/*
 * Turns a click into a sound followed by the onClick listeners, and ignores it while the button is
 * inactive, disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiClickSound.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UiClickSound::Play(clickSound);
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Deserialize(const FieldReader& reader) {
  Selectable::Deserialize(reader);
  reader.Read("clickSound", clickSound);
}

}  // namespace engine
