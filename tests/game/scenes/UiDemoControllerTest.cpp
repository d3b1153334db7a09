// "ui_demo" loaded from its scene file: taps on its widgets reach the controller, which counts,
// mutes, sets the volume and dims the panel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "GameSetup.h"
#include "scenes/SceneTypes.h"
#include "scenes/demo/UiDemoController.h"

namespace {

using scenes::demo::UiDemoController;

// The tests act on the loaded scene as a player would: Tap injects touches into the input system,
// Frames lets the engine handle them, and the checks read the widgets and the audio source that
// the controller changed. The log is declared before the engine, so it captures from the engine's
// start to its end.
class UiDemoControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.input = setup.ui = true;
    setup.audio = engine::AudioChoice::Silent;
    setup.store = engine::StoreChoice::InMemory;
    game::SetUpGame(engine, std::move(setup));
    input = engine.FindService<engine::InputSystem>();
    ASSERT_NE(input, nullptr);
    scenes::RegisterSceneTypes();
    engine.scenes().LoadScene("ui_demo");
    Frames(2);
    demo = engine.FindObjectOfType<UiDemoController>();
    ASSERT_NE(demo, nullptr);
  }

  // Steps by a fixed 1/60 s, so results do not depend on how fast the test runs.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
  }
  // A tap at the middle of the widget, in screen pixels.
  void Tap(engine::Component& widget) {
    const engine::Rect r = widget.GetComponent<engine::RectTransform>()->worldRect();
    const engine::Vector2 at = engine::UISystem::CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    // Press and release each get a frame of their own, at the same point and with the same finger
    // id, so the widget sees a full tap.
    input->InjectTouchDown(0, at);
    Frames(1);
    input->InjectTouchUp(0, at);
    Frames(1);
  }

  engine::LogCapture log;
  engine::Engine engine;
  engine::InputSystem* input = nullptr;
  UiDemoController* demo = nullptr;
};

TEST_F(UiDemoControllerTest, LoadsWithEveryWidgetBoundAndNothingLogged) {
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
  ASSERT_TRUE(demo->hum && demo->pressButton && demo->counter && demo->soundToggle && demo->volumeSlider &&
              demo->dimButton && demo->panel);
  EXPECT_NE(demo->hum->clip, nullptr);
  // The slider's starting value must already be applied at load, before anyone moves it.
  EXPECT_FLOAT_EQ(demo->hum->volume, demo->volumeSlider->value() * demo->volumeScale);
}

TEST_F(UiDemoControllerTest, TapsOnTheButtonCountInTheText) {
  const std::string before = demo->counter->text();
  Tap(*demo->pressButton);
  Tap(*demo->pressButton);
  EXPECT_NE(demo->counter->text(), before);
  EXPECT_EQ(demo->counter->text(), "Clicks: " + std::to_string(demo->clicks()));
  // The check above only shows that text and counter agree; this one pins the number, one per tap.
  EXPECT_EQ(demo->clicks(), 2);
}

TEST_F(UiDemoControllerTest, TheToggleMutesAndTheSliderSetsTheVolume) {
  // Read first, so the test holds for either starting state: if the toggle starts on, the first
  // tap must mute (true) and the second unmute (false).
  const bool on = demo->soundToggle->isOn();
  Tap(*demo->soundToggle);
  EXPECT_EQ(demo->hum->mute, on);
  Tap(*demo->soundToggle);
  EXPECT_EQ(demo->hum->mute, !on);
  // No frame runs before the check, so the volume has to follow the slider at once.
  demo->volumeSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(demo->hum->volume, 0.25f * demo->volumeScale);
}

TEST_F(UiDemoControllerTest, DimHalvesThePanelAndASecondTapRestoresIt) {
  auto* frame = demo->panel->GetComponent<engine::Image>();
  ASSERT_NE(frame, nullptr);
  // A copy, because the taps change the colour in place.
  const engine::Color start = frame->color;
  Tap(*demo->dimButton);
  EXPECT_NEAR(frame->color.r, start.r * 0.5f, 1e-5f);
  EXPECT_NEAR(frame->color.a, start.a * 0.5f, 1e-5f);
  // The second tap must restore, not halve again: a red of 0.8 goes to 0.4 and back to 0.8, not to
  // 0.2.
  Tap(*demo->dimButton);
  EXPECT_NEAR(frame->color.r, start.r, 1e-5f);
}

}  // namespace
