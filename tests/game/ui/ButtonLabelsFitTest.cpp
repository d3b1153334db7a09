// Every label on a button of the front end's screens fits its button on one line, in each
// language, at the desktop's size and at a phone's: a label that wraps spills out of its button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/render/RenderBackends.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "settings/Language.h"
#include "ui/SceneLoader.h"

namespace {

struct Screen {
  int width, height;
};

// The labels of `scene` under a control that are wider than their own rectangle; `measured`
// counts the labels looked at.
std::vector<std::string> LabelsTooWide(const char* scene, const char* language, Screen screen, int& measured) {
  engine::Engine engine;
  engine::EngineSetup setup;
  setup.ui = true;
  setup.store = engine::StoreChoice::InMemory;
  setup.render = engine::CreateSoftwareBackend(screen.width, screen.height);
  game::SetUpGame(engine, std::move(setup));
  engine.SetService(std::make_shared<engine::ScreenSleep>());
  GameSettings::Language::SetLanguage(language);
  GameUI::SceneLoader::sceneName = "main_menu";
  engine.scenes().LoadScene(scene);
  engine.RunFrames(2);
  std::vector<std::string> tooWide;
  for (const engine::Text* text : engine.FindObjectsOfType<engine::Text>()) {
    if (!text->gameObject().activeInHierarchy() || text->text().empty()) continue;
    if (!text->GetComponentInParent<engine::Selectable>()) continue;
    const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
    const float needs = text->preferredSize().x, has = rect->rect().width;
    if (needs > 0.0f) ++measured;
    if (needs > has) tooWide.push_back("\"" + text->text() + "\" needs " + std::to_string(needs) + " of " + std::to_string(has));
  }
  return tooWide;
}

TEST(ButtonLabelsFitTest, EveryButtonLabelFitsOnOneLineInEachLanguageAndSize) {
  if (!engine::CreateSoftwareBackend(8, 8)) GTEST_SKIP() << "no software renderer";
  for (const char* scene : {"main_menu", "vehicle_selection", "tuning_scene"})
    for (const char* language : {"english", "portuguese", "spanish"})
      for (const Screen screen : {Screen{1280, 720}, Screen{2400, 1080}}) {
        SCOPED_TRACE(std::string(scene) + " in " + language + " at " + std::to_string(screen.width) + "x" +
                     std::to_string(screen.height));
        int measured = 0;
        const auto tooWide = LabelsTooWide(scene, language, screen, measured);
        EXPECT_GE(measured, 3) << "the labels were measured";
        for (const std::string& label : tooWide) ADD_FAILURE() << label;
      }
}

}  // namespace
