/*
 * Connects a button's click to the language menu found among its parents, once, on waking.
 */
#include "ui/LanguageButton.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "settings/SetLanguageMenu.h"

namespace GameUI {

void LanguageButton::Deserialize(const engine::FieldReader& reader) { reader.Read("language", language); }

void LanguageButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  auto* menu = GetComponentInParent<GameSettings::SetLanguageMenu>();
  if (!button || !menu) {
    engine::Log::Warning("LanguageButton on \"" + gameObject().name() + "\": needs a Button and a SetLanguageMenu above it.");
    return;
  }
  // The language number is copied here, so later changes to the field do not reach the click. The
  // menu is tested again at click time because it may be gone.
  button->onClick.AddListener([menu = engine::Ref<GameSettings::SetLanguageMenu>(menu), l = language] {
    if (menu) menu->SetLanguage(l);
  });
}

}  // namespace GameUI
