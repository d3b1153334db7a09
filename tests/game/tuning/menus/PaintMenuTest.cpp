// The paint tab: the stamp's mode decides which controls work and what the painter takes
// (stickers keep their own colours at full strength), the stamp button fits the stamp's picture
// in its square, and clearing a panel is one undo step that undo takes back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../PainterFixture.h"
#include "common/BuyableAssetsCollection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tuning/TuningManager.h"
#include "tuning/menus/PaintMenu.h"
#include "ui/RoundSlider.h"
#include "ui/UIDeactivator.h"

using UI::Menus::PaintMenu;
using Mode = PaintMenu::PaintMode;

namespace {

// The picture's pixels are never filled in, because the tests using these stamps compare only
// which sprite or texture was taken and its proportions.
std::shared_ptr<engine::Sprite> StampOf(int width, int height) {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(width, height), 100.0f);
}

std::shared_ptr<BuyableAssetsCollection> Stamps(const std::string& name, int count) {
  auto list = std::make_shared<BuyableAssetsCollection>();
  list->uniqueId = name;
  for (int i = 0; i < count; ++i) {
    BuyableAssetsCollection::BuyableAsset entry;
    // Each entry gets its own sprite, 8 x 8 and then 9 x 8, so a test can tell by pointer which
    // index the menu picked.
    entry.asset = StampOf(8 + i, 8);
    list->assets().push_back(std::move(entry));
  }
  return list;
}

class PaintMenuTest : public PainterFixture {
 protected:
  PaintMenuTest() {
    // Wired before the menu wakes, as a scene file would have it.
    engine.BeginDeferActivation();
    engine::RectTransform* panel = engine::RectTransform::Create("Paint");
    menu = panel->gameObject().AddComponent<PaintMenu>();
    menu->texturePainter = painter;
    menu->mainButtons = engine::RectTransform::Create("Main Buttons", panel);
    auto* stamp = engine::RectTransform::Create("Stamp", panel);
    // The menu takes the larger side of this size as the square the stamp has to fit, so changing
    // it changes the sizes expected in the fitting test.
    stamp->SetSizeDelta({100.0f, 80.0f});
    menu->decalButtonImage = stamp->gameObject().AddComponent<engine::Image>();
    menu->colorButtonImage = engine::RectTransform::Create("Color", panel)->gameObject().AddComponent<engine::Image>();
    menu->constantToggle = engine::RectTransform::Create("Constant", panel)->gameObject().AddComponent<engine::Toggle>();
    menu->constantButtonDeactivator = menu->constantToggle->gameObject().AddComponent<GameUI::UIDeactivator>();
    menu->colorButtonDeactivator = menu->colorButtonImage->gameObject().AddComponent<GameUI::UIDeactivator>();
    engine::GameObject& intensity = engine::RectTransform::Create("Intensity", panel)->gameObject();
    menu->intensityButtonDeactivator = intensity.AddComponent<GameUI::UIDeactivator>();
    dial = engine::RectTransform::Create("Dial", &intensity.GetComponent<engine::RectTransform>()->transform())->gameObject().AddComponent<GameUI::RoundSlider>();
    // Each group switches the control the scene names for it.
    menu->constantButtonDeactivator->components.emplace_back(menu->constantToggle.get());
    // Switching the intensity group has to disable the dial itself, which the mode test reads
    // through dial->enabled(). The colour group is given no component here, so only its own state
    // is checked.
    menu->intensityButtonDeactivator->components.emplace_back(dial);
    menu->intensityRoundSlider = dial;
    menu->brushes = Stamps("brushes", 2);
    menu->decals = Stamps("decals", 2);
    menu->stickers = Stamps("stickers", 2);
    // Activation is held back until every reference above is set. Ending it earlier would let the
    // menu wake with missing controls and stamp lists.
    engine.EndDeferActivation();
    engine.Frame(0.02f);  // the menu's preparation
  }

  /// Turns the dial to `value` (1 at its minimum angle, 0 at its maximum).
  void TurnDial(float value) {
    // The dial runs backwards: the value falls as the angle rises. With limits of -90 and 90, for
    // example, 0.4 gives -90 + 0.6 * 180 = 18. Adding the absolute limits gives the full span only
    // when the minimum is not above zero and the maximum not below it.
    dial->currentAngle = dial->minAngle + (1.0f - value) * (std::fabs(dial->minAngle) + std::fabs(dial->maxAngle));
    // Writing the angle is not enough; this call makes the dial work out its value and pass it on
    // to the painter.
    dial->UpdateValue();
  }

  PaintMenu* menu = nullptr;
  GameUI::RoundSlider* dial = nullptr;
};

// The player's dial, colour and toggle are set once, before any stamp is chosen. The cases then
// run on the same menu without a reset, so their order matters: stickers override the painter's
// settings, and the brush after them must bring back 0.4, red and constant from what the menu
// remembers.
TEST_F(PaintMenuTest, TheStampsModeDecidesTheControlsAndWhatThePainterTakes) {
  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  TurnDial(0.4f);
  ASSERT_NEAR(painter->intensity, 0.4f, 1e-5f);  // the dial reports to the painter
  menu->ColorSelectedHandler(red);
  menu->constantToggle->SetIsOn(true);
  struct Case {
    Mode mode;
    bool constantControl, intensityControl, colorControl;
    bool constant;
    float intensity;
    engine::Color color;
  };
  // A brush after a sticker takes the slider and the colour button again.
  const Case cases[] = {{Mode::Stickers, false, false, false, false, 1.0f, engine::Color::white()},
                        {Mode::Brushes, true, true, true, true, 0.4f, red},
                        {Mode::Decals, false, true, true, false, 0.4f, red},
                        {Mode::Stickers, false, false, false, false, 1.0f, engine::Color::white()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The handler receives only an index, so the list it refers to must be named first. The
    // current mode follows the target only once a stamp is really chosen.
    menu->targetPaintMode = c.mode;
    menu->DecalSelectionHandler(1);
    EXPECT_EQ(menu->currentPaintMode, c.mode);
    EXPECT_EQ(menu->selectedDecal, 1);
    EXPECT_EQ(menu->constantButtonDeactivator->uiEnabled(), c.constantControl);
    EXPECT_EQ(menu->intensityButtonDeactivator->uiEnabled(), c.intensityControl);
    EXPECT_EQ(menu->colorButtonDeactivator->uiEnabled(), c.colorControl);
    EXPECT_EQ(menu->constantToggle->enabled(), c.constantControl);  // a greyed control takes no taps
    EXPECT_EQ(dial->enabled(), c.intensityControl);
    EXPECT_EQ(painter->constant, c.constant);
    EXPECT_NEAR(painter->intensity, c.intensity, 1e-5f);
    EXPECT_EQ(painter->color, c.color);
    EXPECT_EQ(menu->decalButtonImage->sprite, menu->Stamps(c.mode)->assets()[1].As<engine::Sprite>());
  }
  // Nothing chosen leaves everything as it was.
  menu->targetPaintMode = Mode::Brushes;
  // An index of -1 means the choice was abandoned. The target already says brushes, yet the
  // current mode stays at stickers from the last case.
  menu->DecalSelectionHandler(-1);
  EXPECT_EQ(menu->currentPaintMode, Mode::Stickers);
}

TEST_F(PaintMenuTest, TheStampButtonFitsTheStampInItsSquareKeepingItsShape) {
  ASSERT_FLOAT_EQ(menu->startDecalImageSize, 100.0f);  // the larger side of 100 x 80
  struct Case {
    int width, height;
    engine::Vector2 shown;
  };
  // The longer side becomes 100 and the other follows by the same factor: 64 x 32 is scaled by 100
  // / 64 to 100 x 50, and 200 x 200 is halved. Small pictures grow as well as large ones
  // shrinking.
  const Case cases[] = {{64, 32, {100.0f, 50.0f}}, {32, 64, {50.0f, 100.0f}}, {200, 200, {100.0f, 100.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Entry 0 is replaced between selections, so the handler must read the list afresh even though
    // the index stays the same.
    menu->decals->assets()[0].asset = StampOf(c.width, c.height);
    menu->targetPaintMode = Mode::Decals;
    menu->DecalSelectionHandler(0);
    const engine::Vector2 size = menu->decalButtonImage->rectTransform().sizeDelta();
    EXPECT_FLOAT_EQ(size.x, c.shown.x);
    EXPECT_FLOAT_EQ(size.y, c.shown.y);
    EXPECT_EQ(painter->decal, menu->decals->assets()[0].As<engine::Sprite>()->texture());
  }
}

TEST_F(PaintMenuTest, ClearIsAnUndoStepThatUndoTakesBack) {
  PaintableObject* panel = MakePanel(*car, "door", {0.2f, 0.4f, 0.9f, 1.0f});
  // The list is handed over directly, so index 0 is the door without a tuning manager to collect
  // the panels.
  menu->paintableObjects = {panel};
  menu->PaintableObjectSelectionHandler(0);
  ASSERT_EQ(menu->selectedObj.get(), panel);
  EXPECT_TRUE(menu->mainButtons->gameObject().activeSelf());
  Stroke(0.5f, 0.5f);
  ASSERT_TRUE(panel->paintedTexture());
  // This is a separate copy of the pixels, taken before clearing, so later changes to the panel
  // cannot alter what undo is compared with.
  const std::vector<engine::Color32> painted = PixelsOf(*panel);

  menu->Clear();
  EXPECT_FALSE(panel->paintedTexture());  // the plain colour shows again
  EXPECT_EQ(menu->selected, -1);
  EXPECT_EQ(menu->selectedObj.get(), nullptr);
  EXPECT_FALSE(menu->mainButtons->gameObject().activeSelf());
  EXPECT_EQ(painter->texture(), nullptr);  // painting stops

  // Undo has to restore more than the picture: the panel's index, the selected object and the main
  // buttons, all dropped by the clearing, come back too.
  menu->Undo();
  EXPECT_TRUE(panel->paintedTexture());
  EXPECT_EQ(PixelsOf(*panel), painted);
  EXPECT_EQ(menu->selected, 0);
  EXPECT_EQ(menu->selectedObj.get(), panel);
  EXPECT_TRUE(menu->mainButtons->gameObject().activeSelf());
}

TEST_F(PaintMenuTest, APanelGoneWithItsPartLeavesNoChoiceAndNoHistory) {
  auto* tuning = car->AddComponent<TuningManager>();
  menu->tuningManager = tuning;
  PaintableObject* door = MakePanel(*car, "door", {0.2f, 0.4f, 0.9f, 1.0f});
  PaintableObject* hood = MakePanel(*car, "hood", {0.9f, 0.4f, 0.2f, 1.0f});
  // Switching the menu off and on makes it collect the panels from the tuning manager, which was
  // assigned only after the menu's first preparation.
  menu->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  ASSERT_EQ(menu->paintableObjects.size(), 2u);
  menu->PaintableObjectSelectionHandler(0);
  ASSERT_EQ(menu->selectedObj.get(), door);
  Stroke(0.5f, 0.5f);
  menu->PaintableObjectSelectionHandler(1);
  Stroke(0.5f, 0.5f);
  ASSERT_EQ(painter->undoCollection().size(), 2u);
  // The door is chosen again so that the panel about to disappear is the selected one; otherwise
  // the test would not show that the choice is dropped.
  menu->PaintableObjectSelectionHandler(0);

  // Destruction is deferred, so a frame must pass before the menu is reopened; until then the door
  // could still be found among the car's panels.
  engine::Object::Destroy(&door->gameObject());  // its part was swapped for another
  engine.Frame(0.02f);
  menu->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  EXPECT_EQ(menu->paintableObjects.size(), 1u);
  EXPECT_EQ(menu->selected, -1);
  EXPECT_EQ(menu->selectedObj.get(), nullptr);
  EXPECT_FALSE(menu->mainButtons->gameObject().activeSelf());
  // The history shrinks from two steps to one: the door's stroke goes with its panel, since
  // undoing it would have nothing to paint on.
  ASSERT_EQ(painter->undoCollection().size(), 1u);  // the hood's stroke stays undoable
  EXPECT_EQ(painter->undoCollection()[0].paintableObject.get(), hood);
}

}  // namespace
