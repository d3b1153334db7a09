/*
 * Finds and presses the one button that leads on from each menu screen, one Step per frame. Step
 * reads the active scene, restarts its frame count when the scene has changed, looks the button up
 * anew and presses it on a single frame. A non-empty return means the pilot is stuck; an empty one
 * means carry on.
 */
#include "tools/MenuAutopilot.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "settings/Language.h"
#include "ui/LanguageButton.h"
#include "ui/SceneButton.h"
#include "ui/SceneLoader.h"

namespace tools {

namespace {

// The screens that pass on by themselves: the boot screen and the loader.
bool PassesByItself(const std::string& scene) { return scene == "boot" || scene == GameUI::SceneLoader::kLoaderScene; }

// The index of the language the game speaks now in the language screen's order, or 0.
int CurrentLanguageIndex() {
  const auto& names = GameSettings::Language::kNames;
  const auto it = std::find(std::begin(names), std::end(names), GameSettings::Language::currentLanguage());
  return it == std::end(names) ? 0 : static_cast<int>(it - std::begin(names));
}

engine::Button* LanguageButtonFor(engine::Engine& engine, int language) {
  for (auto* b : engine.FindObjectsOfType<GameUI::LanguageButton>())
    if (b->language == language) return b->GetComponent<engine::Button>();
  return nullptr;
}

engine::Button* SceneButtonTo(engine::Engine& engine, const std::string& scene) {
  for (auto* b : engine.FindObjectsOfType<GameUI::SceneButton>())
    if (b->sceneName == scene) return b->GetComponent<engine::Button>();
  return nullptr;
}

}  // namespace

std::string MenuAutopilot::Step(engine::Engine& engine) {
  const std::string& scene = engine.scenes().activeSceneName();
  if (scene != m_scene) {
    m_scene = scene;
    m_framesOnScene = 0;
  }
  // Tested after the count is restarted, so passing through the loader also makes a later return
  // to the main menu count as a new screen.
  if (PassesByItself(scene) || scene == m_target) return {};
  engine::Button* button = nullptr;
  if (scene == "language_selection")
    button = LanguageButtonFor(engine, CurrentLanguageIndex());
  else if (scene == "main_menu")
    button = SceneButtonTo(engine, m_target);
  else if (scene == "multiplayer_disconnected")
    button = SceneButtonTo(engine, "main_menu");
  else
    return "the way to \"" + m_target + "\" led to the screen \"" + scene + "\"";
  if (!button) return "the screen \"" + scene + "\" has no button to go on with";
  // Equality gives one tap per visit: the first frame counts 1, the press falls on the 15th, and a
  // tap that did nothing is not repeated.
  if (++m_framesOnScene == kLookFrames) button->Press();
  return {};
}

}  // namespace tools
