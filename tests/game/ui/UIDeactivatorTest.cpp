// Dimming a group off and on gives every graphic its earlier colour back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIDeactivator.h"

using GameUI::UIDeactivator;

namespace {

TEST(UIDeactivatorTest, OffDimsActiveGraphicsAndDisablesOnRestoresExactly) {
  engine::Engine engine;
  engine::RectTransform* panel = engine::RectTransform::Create("Panel");
  auto* deactivator = panel->gameObject().AddComponent<UIDeactivator>();
  const std::vector<engine::Color> colours = {{1, 1, 1, 1}, {0.3f, 0.6f, 0.9f, 0.8f}, {0, 0, 0, 0.25f}};
  std::vector<engine::Image*> images;
  for (const engine::Color& c : colours) {
    auto* image = engine::RectTransform::Create("Image", panel)->gameObject().AddComponent<engine::Image>();
    image->color = c;
    images.push_back(image);
  }
  auto* hidden = engine::RectTransform::Create("Hidden", panel)->gameObject().AddComponent<engine::Image>();
  hidden->gameObject().SetActive(false);
  auto* button = images[0]->gameObject().AddComponent<engine::Button>();
  deactivator->components.emplace_back(button);
  engine.RunFrames(1);

  deactivator->SetUiEnabled(false);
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

}  // namespace
