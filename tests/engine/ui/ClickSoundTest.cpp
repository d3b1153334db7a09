// Widget taps make the click sound the application installed, and only taps that act.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiClickSound.h"

namespace engine::testing {
namespace {

// Replaces the engine's click-sound service with one that records the sound numbers in a list,
// then taps buttons and toggles and compares that list with the sounds expected.
class ClickSounds : public UiFixture {
 protected:
  void SetUp() override {
    engine.SetService(std::make_shared<UiClickSound>([this](int sound) { played.push_back(sound); }));
  }
  std::vector<int> played;
};

// Each case taps the same spot at the centre of the screen with a new widget there. A clickSound
// of -1 plays nothing, while 0 is a real sound, so 0 must not be taken to mean "none".
TEST_F(ClickSounds, TapsPlayTheWidgetsSoundUnlessItCannotAct) {
  struct Case {
    const char* what;
    bool toggle;
    int clickSound;
    bool interactable;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"button, plain click", false, 0, true, {0}},
      {"button, confirm click", false, 1, true, {1}},
      {"button without a sound", false, -1, true, {}},
      {"button that cannot be pressed", false, 2, false, {}},
      {"toggle, back click", true, 2, true, {2}},
      {"toggle that cannot be switched", true, 0, false, {}},
  };
  for (const Case& c : cases) {
    // The recorder outlives a case, so it is emptied first; otherwise the 0 from the first case
    // would turn the second result into {0, 1}.
    played.clear();
    Selectable* widget = nullptr;
    if (c.toggle) {
      auto* t = Widget<Toggle>(c.what, root(), {0, 0}, {100, 100});
      t->clickSound = c.clickSound;
      widget = t;
    } else {
      auto* b = Widget<Button>(c.what, root(), {0, 0}, {100, 100});
      b->clickSound = c.clickSound;
      widget = b;
    }
    widget->interactable = c.interactable;
    Tap({640, 360});
    EXPECT_EQ(played, c.expected) << c.what;
    widget->gameObject().SetActive(false);  // out of the next case's way
  }
}

TEST_F(ClickSounds, NoServiceNoSoundAndNoCrash) {
  // An empty pointer takes the place of the recorder installed in SetUp. The click must still
  // reach its listener.
  engine.SetService(std::shared_ptr<UiClickSound>());
  int clicks = 0;
  auto* b = Widget<Button>("Ok", root(), {0, 0}, {100, 100});
  b->onClick.AddListener([&] { ++clicks; });
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace engine::testing
