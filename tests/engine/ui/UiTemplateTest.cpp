// UI objects from designer data: a button template with a child picture, read by type name.
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTypes.h"

namespace engine::testing {
namespace {

constexpr const char* kButtonTemplate = R"({"name": "Part Button",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [120, 80],
     "anchoredPosition": [70, 0]},
    {"type": "Image", "color": [1, 0, 0, 1]},
    {"type": "Button", "targetGraphic": "", "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]}, "interactable": "yes"}],
  "children": [
    {"name": "Image", "components": [
      {"type": "RectTransform", "sizeDelta": "big"},
      {"type": "Image", "raycastTarget": false}]}]})";

class UiTemplates : public UiFixture {
 protected:
  void SetUp() override { RegisterUiTypes(); }
};

TEST_F(UiTemplates, AButtonTemplateBuildsItsWidgetsWithTheirFieldsAndReferences) {
  LogCapture log;
  auto tpl = ObjectTemplate::FromJson(nlohmann::json::parse(kButtonTemplate), "UI/part_button");
  GameObject* go = Instantiate(*tpl);
  ASSERT_NE(go, nullptr);
  // Moved under the canvas with its local values, it keeps the anchored position of the data.
  go->transform().SetParent(&root()->transform(), false);
  auto* button = go->GetComponent<Button>();
  auto* image = go->GetComponent<Image>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(button->targetGraphic.get(), image);
  EXPECT_EQ(button->colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(button->interactable) << "a malformed field keeps its default";
  EXPECT_EQ(image->color, Color::red());
  Transform* child = go->transform().Find("Image");
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->gameObject().GetComponent<Image>()->raycastTarget);
  EXPECT_EQ(child->gameObject().GetComponent<RectTransform>()->sizeDelta(), (Vector2{100, 100}));
  EXPECT_GE(log.Count(LogLevel::Warning), 2);

  // Anchored 70 units in from the canvas' left edge, at mid height.
  Frame();
  const Rect r = RectTransformUtility::GetScreenRect(*go->GetComponent<RectTransform>());
  EXPECT_NEAR(r.x, 10.0f, 1e-3f);
  EXPECT_NEAR(r.y, 320.0f, 1e-3f);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap({70, 360});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
