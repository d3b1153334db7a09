/*
 * Makes the settings asset and four components known to the engine's type registry by name.
 */
#include "settings/SettingsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "settings/Compensation01Checker.h"
#include "settings/GUITextsTranslator.h"
#include "settings/GameSaver.h"
#include "settings/MainSettingsManager.h"
#include "settings/SetLanguageMenu.h"

namespace GameSettings {

void RegisterSettingsTypes() {
  using engine::TypeRegistry;
  // Uses the constant that assetPath() also builds on, so the registered name and the end of the
  // resource path stay equal.
  TypeRegistry::AddAsset<GameSettingsInternal::MainSettingsManager>(GameSettingsInternal::MainSettingsManager::kTypeName);
  TypeRegistry::AddComponent<GameSaver>("GameSaver");
  TypeRegistry::AddComponent<Compensation01Checker>("Compensation01Checker");
  TypeRegistry::AddComponent<GUITextsTranslator>("GUITextsTranslator");
  TypeRegistry::AddComponent<SetLanguageMenu>("SetLanguageMenu");
}

}  // namespace GameSettings
