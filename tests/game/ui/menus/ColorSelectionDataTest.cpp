// A colour picker carried by scene data: its references, found by path in the template.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"
#include "ui/menus/ColorSelection.h"

namespace {

// Builds a colour picker from scene JSON and checks that its references and slider bindings work.
// The template names each reference by a child's path; the test registers the types, instantiates
// the template and compares the picker's fields with the components found at those paths. It then
// opens the menu and moves a slider, which shows that listeners were attached as well as pointers
// filled in.
constexpr const char* kPickerTemplate = R"({"name": "Color Selection",
  "components": [
    {"type": "RectTransform", "sizeDelta": [400, 400]},
    {"type": "ColorSelection", "colorsWheel": "Wheel", "indicator": "Indicator", "colorPreview": "Preview",
     "colorPickPreview": "Pick", "lightnessSlider": "Lightness", "alphaSlider": "Alpha", "screenLocker": "Locker"}],
  "children": [
    {"name": "Wheel", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}]},
    {"name": "Indicator", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]},
    {"name": "Preview", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Pick", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Lightness", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"name": "Alpha", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"name": "Locker", "components": [{"type": "RectTransform"}]}]})";

TEST(ColorSelectionData, TheReferencesComeFromTheTemplate) {
  engine::Engine engine;
  game::RegisterGameTypes();
  engine::RegisterUiTypes();
  // Starts before parsing and instantiation, so a warning about a reference that didn't resolve is
  // caught.
  engine::LogCapture log;
  auto tpl = engine::ObjectTemplate::FromJson(nlohmann::json::parse(kPickerTemplate), "UI/color_selection");
  engine::GameObject* root = engine::Instantiate(*tpl);
  ASSERT_NE(root, nullptr);
  auto* picker = root->GetComponent<UI::Menus::ColorSelection>();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "ColorSelection"));
  // Suits children still at their template place. The indicator is left out because it has moved
  // under the wheel, so its old path no longer leads to it.
  auto at = [&](const char* path) { return &root->transform().Find(path)->gameObject(); };
  // The field's type decides which component a path gives: Wheel and Preview carry the same two,
  // yet one yields its RectTransform and the other its Image.
  EXPECT_EQ(picker->colorsWheel.get(), at("Wheel")->GetComponent<engine::RectTransform>());
  EXPECT_EQ(picker->colorPreview.get(), at("Preview")->GetComponent<engine::Image>());
  EXPECT_EQ(picker->colorPickPreview.get(), at("Pick")->GetComponent<engine::Image>());
  EXPECT_EQ(picker->lightnessSlider.get(), at("Lightness")->GetComponent<engine::Slider>());
  EXPECT_EQ(picker->alphaSlider.get(), at("Alpha")->GetComponent<engine::Slider>());
  EXPECT_EQ(picker->screenLocker.get(), at("Locker")->GetComponent<engine::RectTransform>());
  ASSERT_NE(picker->indicator, nullptr);
  EXPECT_EQ(picker->indicator->parentRect(), picker->colorsWheel.get()) << "the indicator moved under the wheel";

  // The sliders are bound: moving one reports a colour.
  int reports = 0;
  // Opening must not report, so the count of 1 belongs to the slider alone. Full red at lightness
  // 0.5 gives a red channel of 0.5.
  picker->EnableMenu(engine::Color::red(), [&](const engine::Color&) { ++reports; }, nullptr, true, true);
  picker->lightnessSlider->SetValue(0.5f);
  EXPECT_EQ(reports, 1);
  EXPECT_FLOAT_EQ(picker->color().r, 0.5f);
}

}  // namespace
