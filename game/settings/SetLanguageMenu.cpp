/*
 * Handles a language button: checks its number, switches the language, marks the first start as
 * done and opens the main menu.
 */
#include "settings/SetLanguageMenu.h"

#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "settings/Language.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameSettings {

void SetLanguageMenu::SetLanguage(int l) {
  // Checked before anything is stored, so a bad number neither indexes past the names nor ends the
  // first start.
  if (l < 0 || l >= static_cast<int>(std::size(Language::kNames))) {
    engine::Log::Error("SetLanguageMenu: there is no language number " + std::to_string(l) + ".");
    return;
  }
  Language::SetLanguage(Language::kNames[l]);
  PlayerPrefs::SetInt(PreferenceKeys::kFirstTimePlaying, 1);
  const std::string mainMenu = "main_menu";
  if (loadScene)
    loadScene(mainMenu);
  else
    engine::Engine::Current().scenes().LoadScene(mainMenu);
}

}  // namespace GameSettings
