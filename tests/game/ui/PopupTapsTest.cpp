// Through real taps: the popup's backdrop catches taps meant for what lies behind it, and the
// layouts' buttons answer.
#include <gtest/gtest.h>

#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "engine/ui/Button.h"
#include "ui/PopupMenu.h"

using GameUI::PopupMenu;

namespace {

// Taps at real screen positions check which of several overlapping widgets receives them. The
// fixture lays a button at the back, then a full-screen dim backdrop, then the popup panel, and
// starts with the last two hidden. The test opens the popup as a question or a message, taps, and
// reads the outcome from a click counter and the answers passed to the callback. Each answer
// closes the popup, so it is opened again before the next one.
class PopupTapsTest : public engine::testing::UiFixture {
 protected:
  PopupTapsTest() {
    engine.BeginDeferActivation();  // as a scene file builds it: fields first, then waking
    behind = Widget<engine::Button>("Behind", root(), {-400, 0}, {300, 200});
    behind->onClick.AddListener([this] { ++behindClicks; });
    engine::RectTransform* dim = Node("Dim", root(), {0, 0}, {1280, 720});
    dim->gameObject().AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    engine::RectTransform* panel = Node("Popup", root(), {0, 0}, {400, 300});
    panel->gameObject().AddComponent<engine::Image>();
    popup = panel->gameObject().AddComponent<PopupMenu>();
    popup->background = &dim->gameObject();
    popup->confirmationSetup = &Node("Confirmation", panel, {0, -100}, {400, 80})->gameObject();
    // Shares its place with the confirmation row, so the menu type passed to EnableMenu decides
    // which buttons a tap there can reach.
    popup->MessageSetup = &Node("Message", panel, {0, -100}, {400, 80})->gameObject();
    popup->confirmButton = Widget<engine::Button>("Yes", popup->confirmationSetup->GetComponent<engine::RectTransform>(),
                                                  {-100, 0}, {150, 60});
    popup->cancelButton = Widget<engine::Button>("No", popup->confirmationSetup->GetComponent<engine::RectTransform>(),
                                                 {100, 0}, {150, 60});
    popup->messageButton = Widget<engine::Button>("OK", popup->MessageSetup->GetComponent<engine::RectTransform>(),
                                                  {0, 0}, {150, 60});
    engine.EndDeferActivation();
    // Hidden only after the deferral has ended, so the popup wakes with its fields filled and then
    // goes out of sight.
    dim->gameObject().SetActive(false);
    panel->gameObject().SetActive(false);
    Frame();
  }
  // Screen pixels (y down) of a point given from the canvas centre (y up).
  static engine::Vector2 Screen(engine::Vector2 c) { return {640 + c.x, 360 - c.y}; }

  engine::Button* behind = nullptr;
  PopupMenu* popup = nullptr;
  int behindClicks = 0;
};

TEST_F(PopupTapsTest, TheBackdropSwallowsTapsAndTheButtonsAnswer) {
  std::vector<bool> answers;
  const auto record = [&](bool v) { answers.push_back(v); };
  Tap(Screen({-400, 0}));
  ASSERT_EQ(behindClicks, 1);  // reachable while no popup shows

  popup->EnableMenu("Turbo", "Buy it?", nullptr, record, PopupMenu::MenuTypes::Corfirmation);
  Frame();
  // Screen point (240, 360). The panel spans -200 to 200 across, so a tap at -400 misses it and
  // can be stopped only by the backdrop.
  Tap(Screen({-400, 0}));
  EXPECT_EQ(behindClicks, 1);
  // The row sits 100 below the centre and Yes is 100 left of it, which gives screen point (540,
  // 460).
  Tap(Screen({-100, -100}));
  EXPECT_EQ(answers, std::vector<bool>{true});

  popup->EnableMenu("Turbo", "Buy it?", nullptr, record, PopupMenu::MenuTypes::Corfirmation);
  Frame();
  Tap(Screen({100, -100}));
  popup->EnableMenu("No money", "Earn more", nullptr, record, PopupMenu::MenuTypes::Message);
  Frame();
  Tap(Screen({0, -100}));
  // Yes gave true, No gave false, and closing a plain message reports false as well.
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(popup->gameObject().activeSelf());
  Tap(Screen({-400, 0}));
  EXPECT_EQ(behindClicks, 2);  // the backdrop went with the popup
}

}  // namespace
