// The parts tab: its chooser wraps each slot around its count and fits the value on the car at
// once; its strip holds one button per slot, laid out from the first button's width; a faulty
// button template stops the strip with the fault named.
#include <gtest/gtest.h>

#include <string>

#include "MenusFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tuning/menus/TuningMenu.h"

using UI::Menus::TuningMenu;

namespace {

class TuningMenuTest : public MenusFixture {
 protected:
  /// A parts menu for `car` with its strip under a fresh canvas rectangle; Start runs at the next frame.
  TuningMenu* MakeMenu(engine::GameObject& car, std::shared_ptr<engine::ObjectTemplate> buttonTemplate) {
    engine::RectTransform* panel = MakeRect("Parts", nullptr, {1000.0f, 200.0f});
    content = MakeRect("Content", panel, {0.0f, 120.0f});
    auto* menu = panel->gameObject().AddComponent<TuningMenu>();
    menu->vehicle = &car;
    menu->buttonTemplate = std::move(buttonTemplate);
    menu->scrollViewContent = content;
    return menu;
  }
  engine::RectTransform* content = nullptr;
};

TEST_F(TuningMenuTest, TheChooserWrapsAroundTheSlotAndFitsEachValue) {
  struct Case {
    int start;
    bool next;
    int expected;
  };
  // A slot of three bought parts and the stock one: four choices.
  const Case cases[] = {{3, true, 0}, {0, false, 3}, {1, true, 2}, {2, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.next ? " next" : " previous"));
    TuningManager* car = CodeCar();
    car->customParts.push_back(Slot(Tags::Spoiler, 3));
    Frames(1);
    car->SetCustomPart(3, c.start);
    TuningMenu* menu = MakeMenu(car->gameObject(), SlotButtonTemplate(80.0f));
    Frames(1);
    ASSERT_EQ(menu->partsInfo.size(), 4u);
    ASSERT_EQ(menu->partsInfo[3].count, 4);
    menu->EnableChooser(3);
    c.next ? menu->SelectionNext() : menu->SelectionPrevious();
    EXPECT_EQ(menu->partsInfo[3].selected, c.expected);
    EXPECT_EQ(car->customParts[0].selected, c.expected);
    const engine::GameObject* fitted = car->customParts[0].currentInstance.get();
    if (c.expected == 0)
      EXPECT_EQ(fitted, nullptr);  // the stock part: this slot has none
    else
      EXPECT_EQ(fitted ? fitted->name() : "", "spoiler_" + std::to_string(c.expected));
    engine::Object::Destroy(&car->gameObject());
    engine::Object::Destroy(&menu->gameObject());
    Frames(1);
  }
}

TEST_F(TuningMenuTest, TheStripHoldsOneButtonPerSlotSpacedByTheFirstButtonsWidth) {
  struct Case {
    float width;
    float space;
  };
  const Case cases[] = {{80.0f, 10.0f}, {116.0f, 24.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TuningManager* car = CodeCar();
    car->customParts.push_back(Slot(Tags::FrontBumper, 2));
    car->customParts.push_back(Slot(Tags::Spoiler, 1));
    TuningMenu* menu = MakeMenu(car->gameObject(), SlotButtonTemplate(c.width));
    menu->buttonsSpace = c.space;
    auto spoiler = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
    menu->partsIcons.push_back({Tags::Spoiler, spoiler, "spoiler"});
    Frames(1);
    // Suspension, wheel set, rim size and the two visual slots.
    ASSERT_EQ(menu->buttonsInstances.size(), 5u);
    EXPECT_FLOAT_EQ(menu->buttonsWidth, c.width);
    EXPECT_FLOAT_EQ(content->rect().width, c.space + (c.space + c.width) * 5.0f);
    for (int i = 0; i < 5; ++i) {
      engine::RectTransform* b = menu->buttonsInstances[static_cast<std::size_t>(i)].get();
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->parentRect(), content);
      EXPECT_FLOAT_EQ(b->anchoredPosition().x, c.space + c.width * 0.5f + (c.space + c.width) * static_cast<float>(i));
      auto* icon = b->transform().Find("Image")->gameObject().GetComponent<engine::Image>();
      EXPECT_EQ(icon->sprite, i == 4 ? spoiler : nullptr) << i;
    }
    // A button's click chooses its slot.
    menu->buttonsInstances[4]->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(menu->selectedPart, 4);
    engine::Object::Destroy(&car->gameObject());
    engine::Object::Destroy(&menu->gameObject());
    Frames(1);
  }
}

TEST_F(TuningMenuTest, AFaultyButtonTemplateOrACarWithoutTuningStopsTheStripWithTheFaultNamed) {
  struct Case {
    TemplateFault fault;
    bool tuning;
    const char* message;
  };
  const Case cases[] = {{TemplateFault::NoImageChild, true, "no child called \"Image\""},
                        {TemplateFault::NoImageOnChild, true, "\"Image\" child has no image"},
                        {TemplateFault::NoButton, true, "has no button"},
                        {TemplateFault::None, false, "This vehicle does not have a \"TuningManager\" component."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    engine::LogCapture log;
    engine::GameObject* car = c.tuning ? &CodeCar()->gameObject() : engine::GameObject::Create("bare car");
    TuningMenu* menu = MakeMenu(*car, SlotButtonTemplate(80.0f, c.fault));
    Frames(1);  // the strip is built at the menu's first frame
    int named = 0;
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::Error && line.message.find(c.message) != std::string::npos) ++named;
    EXPECT_EQ(named, 1);
    EXPECT_LE(menu->buttonsInstances.size(), 1u);  // the first faulty button ends the strip
    engine::Object::Destroy(car);
    engine::Object::Destroy(&menu->gameObject());
    Frames(1);
  }
}

}  // namespace
