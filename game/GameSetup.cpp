/*
 * Readies an engine for the game in a fixed order: types, engine, settings, languages.
 */
#include "GameSetup.h"

#include <utility>

#include "GameTypes.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "settings/Utils.h"

namespace game {

void SetUpGame(engine::Engine& engine, engine::EngineSetup setup, Languages languages) {
  RegisterGameTypes();
  engine::SetUpEngine(engine, std::move(setup));
  // These caches are class-wide and outlive an engine, so they are cleared before the language is
  // loaded.
  GameSettings::MainSettings::ResetCaches();
  GameSettings::Utils::ResetSettingsFolderPath();
  if (languages == Languages::Loaded)
    GameSettings::Language::Load();
  else
    GameSettings::Language::Unload();
}

}  // namespace game
