// A mouse over a button with no button held shows the highlighted state; a finger never hovers.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace engine::testing {
namespace {

using State = Selectable::SelectionState;

// Short stories of mouse and finger input are played on one centred button, and its selection
// state is compared with the expected one at the end. Do turns a step into injected input and runs
// a frame, so one step is handled before the next arrives. States shown between the steps are not
// checked.
class Hover : public UiFixture {
 protected:
  Hover() { button = Widget<Button>("button", root(), {0, 0}, {200, 100}); }
  Button* button = nullptr;
};

constexpr Vector2 kOver{640, 360};  // the button's centre on the 1280 x 720 screen
// The button spans 540 to 740 by 310 to 410, so this point is clear of it.
constexpr Vector2 kAway{100, 100};

enum class Step { MouseOver, MouseAway, MouseOutOfWindow, MouseDown, MouseUp, FingerTap };

struct Case {
  const char* what;
  std::vector<Step> steps;  // one frame each
  State expected;
};

class HoverCases : public Hover, public ::testing::WithParamInterface<Case> {
 protected:
  void Do(Step step) {
    switch (step) {
      case Step::MouseOver: input->InjectMouseMove(kOver); break;
      case Step::MouseAway: input->InjectMouseMove(kAway); break;
      case Step::MouseOutOfWindow: input->InjectMouseLeave(); break;
      case Step::MouseDown: input->InjectMouseDown(0, kOver); break;
      case Step::MouseUp: input->InjectMouseUp(0, kOver); break;
      // Tap is a whole press and release, so the finger is already gone when the state is read.
      case Step::FingerTap: Tap(kOver); break;
    }
    Frame();
  }
};

TEST_P(HoverCases, ShowTheExpectedState) {
  for (Step step : GetParam().steps) Do(step);
  // One more frame without new input, so the expected state must also last and not just flash up.
  Frame();
  EXPECT_EQ(button->currentSelectionState(), GetParam().expected) << GetParam().what;
}

using enum Step;
// Pressed wins over Highlighted while the mouse button is down, and Highlighted returns on release
// because the mouse is still there. A lifted finger leaves nothing over the button, hence Normal.
INSTANTIATE_TEST_SUITE_P(PointerStories, HoverCases,
                         ::testing::Values(Case{"mouse moved over it", {MouseOver}, State::Highlighted},
                                           Case{"mouse moved over, then away", {MouseOver, MouseAway}, State::Normal},
                                           Case{"mouse over, then out of the window", {MouseOver, MouseOutOfWindow},
                                                State::Normal},
                                           Case{"mouse button held over it", {MouseOver, MouseDown}, State::Pressed},
                                           Case{"mouse clicked and still over it", {MouseOver, MouseDown, MouseUp},
                                                State::Highlighted},
                                           Case{"finger tapped on it", {FingerTap}, State::Normal}));

}  // namespace
}  // namespace engine::testing
