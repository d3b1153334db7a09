/*
 * Binds type names to C++ classes in the engine's type registry and then installs one hook for the
 * language menu. Components and assets go through separate registry calls. The names are plain
 * string literals, so they stay as they are when a class is renamed. Scene data that names one of
 * these types depends on this function having run before it is loaded.
 */
#include "ui/FrontEndTypes.h"

#include "engine/core/TypeRegistry.h"
#include "settings/SetLanguageMenu.h"
#include "ui/ButtonSoundUI.h"
#include "ui/ColourScheme.h"
#include "ui/ColourSchemeManager.h"
#include "ui/ExternalLinks.h"
#include "ui/ExternalLinksChooser.h"
#include "ui/FPSDebug.h"
#include "ui/ImageColorSignal.h"
#include "ui/InvisibleCarBugfix.h"
#include "ui/LoadSceneInSeconds.h"
#include "ui/LoadSceneIsSeconds2.h"
#include "ui/LanguageButton.h"
#include "ui/LoadingIcon.h"
#include "ui/MessageMenu.h"
#include "ui/MoneyGUI.h"
#include "ui/OptionsMenu.h"
#include "ui/PlaceholderScreen.h"
#include "ui/PopupMenu.h"
#include "ui/RoundSlider.h"
#include "ui/SceneButton.h"
#include "ui/SceneLoader.h"
#include "ui/ScreenNeverSleep.h"
#include "ui/SelectionBackground.h"
#include "ui/TutorialGUI.h"
#include "ui/UICircleProgress.h"
#include "ui/UIDeactivator.h"
#include "ui/UIInvisibleCarBugfix.h"
#include "ui/UITutorial.h"
#include "ui/WindowDragger.h"

namespace GameUI {

void RegisterFrontEndTypes() {
  using engine::TypeRegistry;
  // Changing one of these strings breaks the scene files that use it, even though the code still
  // compiles. A new front-end component needs its own line here to be found by name.
  TypeRegistry::AddComponent<SceneLoader>("SceneLoader");
  TypeRegistry::AddComponent<LoadSceneInSeconds>("LoadSceneInSeconds");
  TypeRegistry::AddComponent<LoadSceneIsSeconds2>("LoadSceneIsSeconds2");
  TypeRegistry::AddComponent<ScreenNeverSleep>("ScreenNeverSleep");
  TypeRegistry::AddComponent<MessageMenu>("MessageMenu");
  TypeRegistry::AddComponent<PopupMenu>("PopupMenu");
  TypeRegistry::AddComponent<MoneyGUI>("MoneyGUI");
  TypeRegistry::AddComponent<UICircleProgress>("UICircleProgress");
  TypeRegistry::AddComponent<UIDeactivator>("UIDeactivator");
  TypeRegistry::AddComponent<LoadingIcon>("LoadingIcon");
  TypeRegistry::AddComponent<WindowDragger>("WindowDragger");
  TypeRegistry::AddComponent<SelectionBackground>("SelectionBackground");
  // ColourScheme is registered as an asset because it is shared data that ColourSchemeManager
  // points to, not a component on an object.
  TypeRegistry::AddAsset<ColourScheme>("ColourScheme");
  TypeRegistry::AddComponent<ColourSchemeManager>("ColourSchemeManager");
  TypeRegistry::AddComponent<ImageColorSignal>("ImageColorSignal");
  TypeRegistry::AddComponent<ButtonSoundUI>("ButtonSoundUI");
  TypeRegistry::AddComponent<ExternalLinks>("ExternalLinks");
  TypeRegistry::AddComponent<ExternalLinksChooser>("ExternalLinksChooser");
  TypeRegistry::AddComponent<FPSDebug>("FPSDebug");
  TypeRegistry::AddComponent<InvisibleCarBugfix>("InvisibleCarBugfix");
  TypeRegistry::AddComponent<UIInvisibleCarBugfix>("UIInvisibleCarBugfix");
  TypeRegistry::AddComponent<SceneButton>("SceneButton");
  TypeRegistry::AddComponent<LanguageButton>("LanguageButton");
  TypeRegistry::AddComponent<PlaceholderScreen>("PlaceholderScreen");
  TypeRegistry::AddComponent<OptionsMenu>("OptionsMenu");
  TypeRegistry::AddComponent<TutorialGUI>("TutorialGUI");
  TypeRegistry::AddComponent<UITutorial>("UITutorial");
  TypeRegistry::AddComponent<RoundSlider>("RoundSlider");
  // The hook belongs to the class, so one assignment serves each SetLanguageMenu, whenever it is
  // created. The lambda captures nothing, so it holds no object that could go away, and assigning
  // it again on a second call changes nothing.
  GameSettings::SetLanguageMenu::loadScene = [](const std::string& name) { SceneLoader::LoadScene(name); };
}

}  // namespace GameUI
