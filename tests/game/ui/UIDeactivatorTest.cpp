// Dimming a group off and on gives every graphic its earlier colour back; scene data names the
// very components the group switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "ui/RoundSlider.h"
#include "ui/UIDeactivator.h"

using GameUI::UIDeactivator;

namespace {

// Switches a UI group off and on and checks what that does to its graphics and components, first
// for a panel built in code, then for groups built from scene JSON. GroupFromData serves the data
// tests: it splices component entries into a fixed template, registers the types and instantiates
// the result. An Engine has to exist before any object is created, and the log capture has to
// start before the template is built, since warnings about unresolved entries appear during that
// build. Dimmed graphics are remembered in affectedGraphics, which the restore empties.
TEST(UIDeactivatorTest, OffDimsActiveGraphicsAndDisablesOnRestoresExactly) {
  engine::Engine engine;
  engine::RectTransform* panel = engine::RectTransform::Create("Panel");
  auto* deactivator = panel->gameObject().AddComponent<UIDeactivator>();
  // Three different colours, so a restore that wrote white or one shared colour to every image
  // would fail on the second or third.
  const std::vector<engine::Color> colours = {{1, 1, 1, 1}, {0.3f, 0.6f, 0.9f, 0.8f}, {0, 0, 0, 0.25f}};
  std::vector<engine::Image*> images;
  for (const engine::Color& c : colours) {
    auto* image = engine::RectTransform::Create("Image", panel)->gameObject().AddComponent<engine::Image>();
    image->color = c;
    images.push_back(image);
  }
  auto* hidden = engine::RectTransform::Create("Hidden", panel)->gameObject().AddComponent<engine::Image>();
  // Inactive before the group is switched off, so dimming must pass it by and leave it white.
  hidden->gameObject().SetActive(false);
  auto* button = images[0]->gameObject().AddComponent<engine::Button>();
  // The button shares an object with the first image: the image is dimmed through its colour, the
  // button through its enabled flag.
  deactivator->components.emplace_back(button);
  engine.RunFrames(1);

  deactivator->SetUiEnabled(false);
  // Were the second call to dim again, the second image's red would go 0.3, 0.15, 0.075, while the
  // loop below expects 0.15.
  deactivator->SetUiEnabled(false);  // the same value changes nothing
  for (std::size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i]->color, colours[i] * 0.5f);
  EXPECT_EQ(hidden->color, engine::Color::white());
  EXPECT_FALSE(button->enabled());

  hidden->gameObject().SetActive(true);  // shown while dimmed: it was not dimmed, so not brightened
  deactivator->SetUiEnabled(true);
  for (std::size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i]->color, colours[i]);
  EXPECT_EQ(hidden->color, engine::Color::white());
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(deactivator->affectedGraphics.empty());
}

// A group whose "components" entries are `entries`, over a button "OK" and a dial "Dial".
engine::GameObject* GroupFromData(const std::string& entries) {
  // The entries go into the array as raw text, so they must be comma-separated JSON values without
  // brackets. RectTransform stands first on each child, which makes it the component that a bare
  // path yields.
  const std::string text = R"({"name": "Group", "components": [{"type": "RectTransform"},
      {"type": "UIDeactivator", "components": [)" + entries + R"(]}],
    "children": [
      {"name": "OK", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Dial", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "RoundSlider"}]}]})";
  // Instantiate makes components from type names, so registration comes first. It runs again on
  // each call, so it must bear repetition.
  game::RegisterGameTypes();
  engine::RegisterUiTypes();
  return engine::Instantiate(*engine::ObjectTemplate::FromJson(nlohmann::json::parse(text), "UI/group"));
}

// The list keeps the order of the data, so entries are checked by index. The warning search for
// "group" matches the template's name, "UI/group".
TEST(UIDeactivatorTest, DataNamesWhichComponentOfAnObjectTheGroupSwitches) {
  engine::Engine engine;
  engine::LogCapture log;
  engine::GameObject* group = GroupFromData(R"({"path": "OK", "type": "Button"}, {"path": "Dial", "type": "RoundSlider"}, "OK")");
  ASSERT_NE(group, nullptr);
  engine.RunFrames(1);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "group"));
  auto* deactivator = group->GetComponent<UIDeactivator>();
  auto* button = group->transform().Find("OK")->gameObject().GetComponent<engine::Button>();
  auto* dial = group->transform().Find("Dial")->gameObject().GetComponent<GameUI::RoundSlider>();
  auto* okRect = group->transform().Find("OK")->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_EQ(deactivator->components.size(), 3u);
  EXPECT_EQ(deactivator->components[0].get(), button);
  EXPECT_EQ(deactivator->components[1].get(), dial);
  EXPECT_EQ(deactivator->components[2].get(), okRect);  // a bare path: the object's first component

  // The list also holds OK's RectTransform here, so the switch must cope with it alongside the two
  // components checked.
  deactivator->SetUiEnabled(false);
  EXPECT_FALSE(button->enabled());
  EXPECT_FALSE(dial->enabled());
  deactivator->SetUiEnabled(true);
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(dial->enabled());
}

TEST(UIDeactivatorTest, AnEntryThatNamesNoComponentThereIsLoggedAndLeftOut) {
  struct Case {
    const char* entry;
    const char* logged;
  };
  // OK carries neither a RoundSlider nor a Spinner, so the first two miss on an object that
  // exists; the next two miss the path, with and without a type; the last two give no path at all.
  const Case cases[] = {{R"({"path": "OK", "type": "RoundSlider"})", "component RoundSlider at \"OK\""},
                        {R"({"path": "OK", "type": "Spinner"})", "component Spinner at \"OK\""},
                        {R"({"path": "Nowhere", "type": "Button"})", "at \"Nowhere\""},
                        {R"("Nowhere")", "at \"Nowhere\""},
                        {R"({"type": "Button"})", "a record with a \"path\""},
                        {"42", "a record with a \"path\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A fresh engine and log for each case, so one case's warning can't satisfy the next.
    engine::Engine engine;
    engine::LogCapture log;
    engine::GameObject* group = GroupFromData(std::string(c.entry) + R"(, {"path": "OK", "type": "Button"})");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
    const auto& components = group->GetComponent<UIDeactivator>()->components;
    ASSERT_EQ(components.size(), 1u);  // the good entry after it still counts
    EXPECT_EQ(components[0].get(), group->transform().Find("OK")->gameObject().GetComponent<engine::Button>());
  }
}

}  // namespace
