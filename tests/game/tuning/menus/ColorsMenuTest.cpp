// The colours tab: a slot shows only while it has a panel to colour (a painted body has none until
// its paint is cleared), the picker opens with the sliders the slot takes, colours reach the car
// at once, and the lights shine exactly while the lights slot is being chosen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenusFixture.h"
#include "engine/ui/Slider.h"
#include "tuning/menus/ColorsMenu.h"
#include "ui/menus/ColorSelection.h"
#include "vehicles/car/CarBehavior.h"

using UI::Menus::ColorSelection;
using UI::Menus::ColorsMenu;

namespace {

class ColorsMenuTest : public MenusFixture {
 protected:
  ColorsMenu* MakeMenu(engine::GameObject& car) {
    engine::RectTransform* picker = MakeRect("Picker", nullptr, {300.0f, 400.0f});
    picker->gameObject().SetActive(false);
    colorSelection = picker->gameObject().AddComponent<ColorSelection>();
    colorSelection->lightnessSlider = MakeRect("Lightness", picker, {200.0f, 20.0f})->gameObject().AddComponent<engine::Slider>();
    colorSelection->alphaSlider = MakeRect("Alpha", picker, {200.0f, 20.0f})->gameObject().AddComponent<engine::Slider>();

    engine::RectTransform* panel = MakeRect("Colors", nullptr, {1000.0f, 200.0f});
    content = MakeRect("Content", panel, {0.0f, 120.0f});
    auto* menu = panel->gameObject().AddComponent<ColorsMenu>();
    menu->vehicle = &car;
    menu->buttonTemplate = SlotButtonTemplate(90.0f);
    menu->colorsContentView = content;
    menu->colorSelection = colorSelection;
    return menu;
  }
  /// The index of `tag` among the menu's slots, -1 when it shows none.
  static int SlotIndex(const ColorsMenu& menu, Tags tag) {
    for (std::size_t i = 0; i < menu.colorsList.size(); ++i)
      if (menu.colorsList[i]->tag == tag) return static_cast<int>(i);
    return -1;
  }

  ColorSelection* colorSelection = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(ColorsMenuTest, APaintedBodyHasNoColourButtonUntilItsPaintIsCleared) {
  TuningManager* car = CodeCar({{Tags::Body, engine::Color::white()}, {Tags::Glasses, engine::Color::white()}});
  PaintableObject* body = AddPaintable(car->gameObject(), "body", Tags::Body, Tags::Body);
  AddPanel<ColorableObject>(car->gameObject(), "glass", Tags::Glasses);
  body->SetPaintedTexture(true);
  ColorsMenu* menu = MakeMenu(car->gameObject());
  Frames(1);
  ASSERT_EQ(menu->buttonsInstances.size(), 1u);
  EXPECT_EQ(SlotIndex(*menu, Tags::Body), -1);
  EXPECT_FLOAT_EQ(content->rect().width, 10.0f + 100.0f);

  body->SetPaintedTexture(false);  // what clearing the paint leaves
  menu->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  ASSERT_EQ(menu->buttonsInstances.size(), 2u);
  EXPECT_EQ(SlotIndex(*menu, Tags::Body), 0);
  EXPECT_FLOAT_EQ(content->rect().width, 10.0f + 100.0f * 2.0f);
  // The new buttons open the picker on their own slot and recolour its panels.
  menu->buttonsInstances[0]->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_EQ(menu->selectedColor, 0);
  EXPECT_TRUE(colorSelection->gameObject().activeSelf());
  const engine::Color green{0.1f, 0.8f, 0.2f, 1.0f};
  menu->ColorChanged(green);
  EXPECT_EQ(body->color(), green);
}

TEST_F(ColorsMenuTest, ThePickerOffersTheSlidersTheSlotTakes) {
  struct Case {
    Tags tag;
    bool lightness, alpha;
  };
  const Case cases[] = {{Tags::Glasses, true, true}, {Tags::Neon, false, false}, {Tags::Body, true, false}};
  TuningManager* car = CodeCar({{Tags::Body, engine::Color::white()}, {Tags::Glasses, engine::Color::white()},
                                {Tags::Neon, engine::Color::white()}});
  for (const Case& c : cases) AddPanel<ColorableObject>(car->gameObject(), "panel", c.tag);
  ColorsMenu* menu = MakeMenu(car->gameObject());
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(VehicleTags::ToSaveString(c.tag)));
    const int index = SlotIndex(*menu, c.tag);
    ASSERT_GE(index, 0);
    menu->EnableColorChooser(index);
    EXPECT_EQ(colorSelection->lightnessSlider->gameObject().activeSelf(), c.lightness);
    EXPECT_EQ(colorSelection->alphaSlider->gameObject().activeSelf(), c.alpha);
    colorSelection->Close();
  }
}

TEST_F(ColorsMenuTest, TheLightsShineWhileTheLightsSlotIsChosen) {
  TuningManager* car = SpawnCar("hatch");
  ASSERT_NE(car, nullptr);
  auto* behavior = car->GetComponent<Vehicles::Car::CarBehavior>();
  ASSERT_TRUE(behavior->lights);
  ColorsMenu* menu = MakeMenu(car->gameObject());
  Frames(1);
  const int lights = SlotIndex(*menu, Tags::Lights);
  ASSERT_GE(lights, 0);
  ASSERT_FALSE(behavior->lights->activeSelf());
  menu->EnableColorChooser(lights);
  menu->EnableColorChooser(lights);  // twice without closing: switched on once
  EXPECT_TRUE(menu->lightsEnabled);
  EXPECT_TRUE(behavior->lights->activeSelf());
  colorSelection->Close();
  EXPECT_FALSE(menu->lightsEnabled);
  EXPECT_FALSE(behavior->lights->activeSelf());
  // Another slot leaves the lights alone.
  menu->EnableColorChooser(lights == 0 ? 1 : 0);
  EXPECT_FALSE(behavior->lights->activeSelf());
}

}  // namespace
