// Toggles flip on clicks and report each real change exactly once.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::testing {
namespace {

// Drives toggles by injected taps and by direct calls, then reads back their state, the check
// graphic's alpha and the values they reported. Make connects each toggle to a log owned by the
// test, so an entry stands for one call of the listener.
class Toggles : public UiFixture {
 protected:
  Toggle* Make(const char* name, Vector2 at, std::vector<bool>& log) {
    Toggle* t = Widget<Toggle>(name, root(), at, {60, 60});
    auto* check = Node("Check", t->GetComponent<RectTransform>(), {0, 0}, {40, 40});
    t->graphic = check->gameObject().AddComponent<Image>();
    t->onValueChanged.AddListener([&log](bool on) { log.push_back(on); });
    return t;
  }
};

TEST_F(Toggles, OnValueChangedFiresOncePerChange) {
  std::vector<bool> log;
  Toggle* t = Make("Sound", {0, 0}, log);
  ASSERT_TRUE(t->isOn());
  t->SetIsOn(true);  // no change
  EXPECT_TRUE(log.empty());
  // The canvas is 1280x720 and the toggle sits at its centre, so the tap goes to (640, 360).
  Tap({640, 360});
  EXPECT_EQ(log, std::vector<bool>{false});
  EXPECT_FALSE(t->isOn());
  Tap({640, 360});
  EXPECT_EQ(log, (std::vector<bool>{false, true}));
  // This turns the toggle off without a log entry, so the SetIsOn(false) that follows finds
  // nothing to change and the count stays at 2.
  t->SetIsOnWithoutNotify(false);
  EXPECT_EQ(log.size(), 2u);
  t->SetIsOn(false);
  EXPECT_EQ(log.size(), 2u);
  t->interactable = false;
  Tap({640, 360});
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Toggles, TheCheckMarkShowsOnlyWhileOn) {
  std::vector<bool> log;
  Toggle* t = Make("Sound", {0, 0}, log);
  // Without a transition the alpha jumps, so it can be checked with no frame in between.
  t->toggleTransition = Toggle::ToggleTransition::None;
  Graphic* check = t->graphic.get();
  EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 1.0f);
  t->SetIsOn(false);
  EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 0.0f);
  t->toggleTransition = Toggle::ToggleTransition::Fade;
  t->SetIsOn(true);
  Frame(30);  // the fade takes a tenth of a second
  EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 1.0f);
}

TEST_F(Toggles, AGroupKeepsOneOnAndReportsEachChange) {
  std::vector<bool> a, b;
  auto* group = root()->gameObject().AddComponent<ToggleGroup>();
  Toggle* ta = Make("A", {-100, 0}, a);
  Toggle* tb = Make("B", {100, 0}, b);
  // A new toggle starts on. B is switched off silently before joining, so the group begins with A
  // alone on and both logs empty.
  tb->SetIsOnWithoutNotify(false);
  ta->SetGroup(group);
  tb->SetGroup(group);
  Tap({740, 360});  // B on, A off
  EXPECT_EQ(b, std::vector<bool>{true});
  EXPECT_EQ(a, std::vector<bool>{false});
  Tap({740, 360});  // the only one on stays on
  EXPECT_TRUE(tb->isOn());
  EXPECT_EQ(b.size(), 1u);
  group->allowSwitchOff = true;
  Tap({740, 360});
  EXPECT_FALSE(tb->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace engine::testing
