/*
 * Adds listeners to the scene's controls once, in Awake, after Deserialize has filled the
 * references. The listeners capture their own reference to the picker, not this component, and
 * test it before each call, so an event that finds it empty does nothing. Without a picker no
 * listener is added at all.
 */
#include "tuning/menus/ColorSelectionControls.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/ColorSelection.h"

namespace UI::Menus {

namespace {
// Takes the trigger already on the object when there is one, so listeners are added beside those
// it holds.
engine::EventTrigger& TriggerOn(engine::GameObject& go) {
  auto* trigger = go.GetComponent<engine::EventTrigger>();
  return trigger ? *trigger : *go.AddComponent<engine::EventTrigger>();
}
}  // namespace

void ColorSelectionControls::Awake() {
  const engine::Ref<ColorSelection> picker = colorSelection;
  if (!picker) return;
  if (picker->colorsWheel) {
    auto& wheel = TriggerOn(picker->colorsWheel->gameObject());
    wheel.AddListener(engine::EventTriggerType::PointerDown, [picker](engine::PointerEventData&) { if (picker) picker->DragIndicator(); });
    wheel.AddListener(engine::EventTriggerType::PointerUp, [picker](engine::PointerEventData&) { if (picker) picker->ReleaseIndicator(); });
  }
  if (closeButton) closeButton->onClick.AddListener([picker] { if (picker) picker->Close(); });
  if (colorPickButton) colorPickButton->onClick.AddListener([picker] { if (picker) picker->EnableColorPick(); });
  if (screenLocker) {
    auto& locker = TriggerOn(screenLocker->gameObject());
    // The release reaches only an object that took the press.
    locker.AddListener(engine::EventTriggerType::PointerDown, [](engine::PointerEventData&) {});
    locker.AddListener(engine::EventTriggerType::PointerUp, [picker](engine::PointerEventData&) {
      if (!picker) return;
      // The pick mode is tested at the release: while it is on, the release ends only the pick,
      // and it takes another one, with the mode off, to close the picker.
      if (picker->colorPickEnabled())
        picker->DisableColorPick();
      else
        picker->Close();
    });
  }
}

void ColorSelectionControls::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("colorSelection", colorSelection);
  r.ReadComponent("closeButton", closeButton);
  r.ReadComponent("colorPickButton", colorPickButton);
  r.ReadComponent("screenLocker", screenLocker);
}

}  // namespace UI::Menus
