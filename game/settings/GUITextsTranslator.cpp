/*
 * Keeps one shared list of widget kinds and, on each enable, offers every component below this
 * object to that list in order of registration. The first kind that accepts a component settles
 * it, even when its text has no translation.
 */
#include "settings/GUITextsTranslator.h"

#include "settings/Language.h"

namespace GameSettings {

namespace {
std::vector<GUITextsTranslator::TextWidgetAccess>& Registered() {
  static std::vector<GUITextsTranslator::TextWidgetAccess> kinds;
  return kinds;
}
}  // namespace

void GUITextsTranslator::RegisterAccess(TextWidgetAccess access) { Registered().push_back(std::move(access)); }

void GUITextsTranslator::ClearRegisteredWidgets() { Registered().clear(); }

void GUITextsTranslator::Translate() {
  for (engine::Component* c : GetComponentsInChildren<engine::Component>(true)) {
    for (const TextWidgetAccess& kind : Registered()) {
      std::string key;
      if (!kind.get(*c, key)) continue;
      // Text that is not a known key stays as it is.
      if (auto text = Language::GetString(key)) kind.set(*c, *text);
      break;
    }
  }
}

void GUITextsTranslator::OnEnable() { Translate(); }

}  // namespace GameSettings
