/*
 * Writes the label afresh on each frame and hands a click to the shared InvisibleCarBugfix
 * instance; both do nothing while there is no instance, and the label also needs its text.
 */
#include "ui/UIInvisibleCarBugfix.h"

#include "engine/core/FieldReader.h"
#include "settings/Language.h"
#include "ui/InvisibleCarBugfix.h"

namespace GameUI {

void UIInvisibleCarBugfix::Deserialize(const engine::FieldReader& reader) { reader.ReadComponent("uiText", uiText); }

void UIInvisibleCarBugfix::Update() {
  if (InvisibleCarBugfix::instance && uiText)
    uiText->SetText(GameSettings::Language::GetString("reflections").value_or("") + ": OFF");
}

void UIInvisibleCarBugfix::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (InvisibleCarBugfix::instance) InvisibleCarBugfix::instance->SetFixEnabled(false);
}

}  // namespace GameUI
