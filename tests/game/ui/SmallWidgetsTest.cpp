// The small widgets: the stepping spinner, colour schemes by tag, button sounds, the blinking
// image and the shader swap's single copy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../settings/SettingsFixture.h"
#include "audio_ads/GameSoundsManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/ButtonSoundUI.h"
#include "ui/ImageColorSignal.h"
#include "ui/SelectionBackground.h"
#include "ui/ColourSchemeManager.h"
#include "ui/InvisibleCarBugfix.h"
#include "ui/LoadingIcon.h"

namespace {

// Exercises several unrelated widgets, one per test, by building the objects in code and stepping
// the engine with frames of this length. Expected angles, positions and exchange counts follow
// from the number of frames times this step. Where a component reads its fields or children on
// waking, activation is deferred until they are in place. Other tests look at shared state
// instead: the preference store, the log and the sound manager.
constexpr float kFrame = 1.0f / 60.0f;

// Adds nothing to the base, which supplies the engine, settings and store; it exists to give these
// tests their own suite name.
class SmallWidgetsTest : public SettingsFixture {};

TEST_F(SmallWidgetsTest, LoadingIconStepsByItsIntervalOneTurnPerSpeed) {
  auto* icon = engine::GameObject::Create("Icon")->AddComponent<GameUI::LoadingIcon>();
  // Seconds for a full turn. With eight steps of 45 degrees that makes one step every 0.25
  // seconds.
  icon->speed = 2.0f;
  std::vector<float> angles;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Frame(kFrame);
    const float z = icon->transform().localEulerAngles().z;
    // std::remainder gives the signed distance to the nearest multiple, so 314.99 yields -0.01,
    // where fmod would yield 44.99 and fail.
    EXPECT_NEAR(std::remainder(z, 45.0f), 0.0f, 1e-2f) << frame;
    if (angles.empty() || std::fabs(angles.back() - z) > 1.0f) angles.push_back(z);
  }
  // Clockwise, half a turn in one second: 315, 270, ... down to 180, never a step other than 45.
  ASSERT_GE(angles.size(), 4u);
  // Sixty frames are one second, so four steps: 360 - 4 * 45 = 180.
  EXPECT_NEAR(icon->transform().localEulerAngles().z, 180.0f, 1e-2f);
}

TEST_F(SmallWidgetsTest, ColourSchemeColoursGraphicsByTagInactiveOnesToo) {
  auto scheme = std::make_shared<GameUI::ColourScheme>();
  // The button tag is listed twice on purpose: the first entry wins, so red is expected and green
  // must not appear.
  scheme->colorGroups = {{"ui_button", {1, 0, 0, 1}}, {"ui_panel", {0, 0, 1, 1}}, {"ui_button", {0, 1, 0, 1}}};
  auto other = std::make_shared<GameUI::ColourScheme>();
  other->colorGroups = {{"ui_button", {1, 1, 0, 1}}};
  settings->defaultColourScheme = scheme;
  settings->colourSchemes = {scheme, other};
  struct Case {
    int stored;  // -1: no key
    engine::Color button;
  };
  // With no key the default scheme applies, 1 picks the second scheme, and 7 is out of range and
  // gives red again. The case without a key has to come first, because a stored value stays for
  // the later ones.
  for (const Case c : {Case{-1, {1, 0, 0, 1}}, Case{1, {1, 1, 0, 1}}, Case{7, {1, 0, 0, 1}}}) {
    SCOPED_TRACE(c.stored);
    if (c.stored >= 0) store->SetInt("current_colour_scheme", c.stored);
    engine::Engine::Current().BeginDeferActivation();
    engine::RectTransform* root = engine::RectTransform::Create("Screen");
    auto* button = engine::RectTransform::Create("Button", root)->gameObject().AddComponent<engine::Image>();
    button->gameObject().SetTag("ui_button");
    button->gameObject().SetActive(false);
    auto* plain = engine::RectTransform::Create("Plain", root)->gameObject().AddComponent<engine::Image>();
    // Added last and while activation is deferred, so the manager wakes with the whole tree below
    // it. The colours are checked with no frame in between, so they must be applied on waking.
    root->gameObject().AddComponent<GameUI::ColourSchemeManager>();
    engine::Engine::Current().EndDeferActivation();
    EXPECT_EQ(button->color, c.button);
    EXPECT_EQ(plain->color, engine::Color::white());
  }
}

TEST_F(SmallWidgetsTest, ButtonSoundPlaysItsNumberedClickThroughTheManager) {
  engine::AudioSystem::Install(engine, std::make_unique<engine::NullAudioBackend>(4));
  engine.BeginDeferActivation();
  auto* manager = engine::GameObject::Create("Sounds")->AddComponent<GameAudio::GameSoundsManager>();
  auto* source = engine::GameObject::Create("Click")->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<engine::AudioClip>("click", 1, 1000, std::vector<std::int16_t>(200, 500));
  // Keeps the source silent on waking, so the one shot counted below can come only from the click.
  source->playOnAwake = false;
  // The list is filled before the deferral ends, so the manager already has its sound when it
  // wakes.
  manager->sounds.push_back({"button_click_2", GameAudio::GameSoundsManager::AudioTypes::Sound, source});
  engine.EndDeferActivation();
  auto* button = engine::RectTransform::Create("Button")->gameObject().AddComponent<GameUI::ButtonSoundUI>();
  engine::PointerEventData click;
  engine::LogCapture log;
  // The index becomes the end of the sound's tag: 2 finds \"button_click_2\", while 3 below has no
  // entry and ends in a logged error.
  button->index = 2;
  button->OnPointerClick(click);
  EXPECT_EQ(source->oneShotCount(), 1u);
  button->index = 3;
  button->OnPointerClick(click);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The tag \"button_click_3\" do not exist."));
}

TEST_F(SmallWidgetsTest, OneShaderFixForTheRunSwapsListedShaders) {
  auto* fix = engine::GameObject::Create("Fix")->AddComponent<GameUI::InvisibleCarBugfix>();
  fix->shaderTrades = {{"Cars/Reflective", "Sprites/Default"}};
  auto* car = engine::GameObject::Create("Car")->AddComponent<engine::SpriteRenderer>();
  car->sharedMaterial = std::make_shared<engine::Material>("Cars/Reflective");
  auto* sky = engine::GameObject::Create("Sky")->AddComponent<engine::SpriteRenderer>();
  sky->sharedMaterial = std::make_shared<engine::Material>("Sky/Gradient");
  // Gives the first fix a frame to settle in as the instance before a second one appears.
  engine.Frame(kFrame);
  auto* copy = engine::GameObject::Create("Fix 2")->AddComponent<GameUI::InvisibleCarBugfix>();
  // The copy is expected to be destroyed, and a Ref then reads as null where the raw pointer would
  // dangle.
  const engine::Ref<GameUI::InvisibleCarBugfix> copyRef(copy);
  engine.RunFrames(10, kFrame);
  EXPECT_EQ(copyRef, nullptr);
  EXPECT_EQ(GameUI::InvisibleCarBugfix::instance, fix);
  EXPECT_EQ(car->sharedMaterial->shader, "Sprites/Default");
  EXPECT_EQ(sky->sharedMaterial->shader, "Sky/Gradient");
  fix->SetFixEnabled(false);
  // The fallback of 7 tells a stored 0 apart from a missing key. The running fix still reports
  // itself enabled on the next line: switching it off changes the stored setting, not the current
  // run.
  EXPECT_EQ(store->GetInt("invisible_cars_bugfix_enabled", 7), 0);
  EXPECT_TRUE(fix->fixEnabled());
}

TEST_F(SmallWidgetsTest, SelectionHighlightSlidesByFrameTimeOverLerp) {
  engine::RectTransform* list = engine::RectTransform::Create("List");
  auto* highlight = engine::RectTransform::Create("Highlight", list)->gameObject().AddComponent<GameUI::SelectionBackground>();
  engine::RectTransform* item = engine::RectTransform::Create("Item", list);
  item->SetAnchoredPosition({300, -60});
  engine.Frame(kFrame);
  EXPECT_EQ(highlight->rectTransform->anchoredPosition(), engine::Vector2(0, 0));  // no target: stays
  highlight->SetTarget(item);
  struct Case {
    float lerp;
    float fraction;  // of the way covered in one frame
  };
  // The share covered is frame time over lerp, at most 1. For 0.2 it is 1/12, moving the highlight
  // to (25, -5); half a frame would give 2, which is held at 1 so the highlight lands on the item
  // without overshooting.
  for (const Case c : {Case{0.2f, kFrame / 0.2f}, Case{kFrame / 2, 1.0f}}) {
    SCOPED_TRACE(c.lerp);
    highlight->lerp = c.lerp;
    // Back to the start, so that each fraction is measured over the full distance.
    highlight->rectTransform->SetAnchoredPosition({0, 0});
    engine.Frame(kFrame);
    EXPECT_NEAR(highlight->rectTransform->anchoredPosition().x, 300 * c.fraction, 1e-3f);
    EXPECT_NEAR(highlight->rectTransform->anchoredPosition().y, -60 * c.fraction, 1e-3f);
  }
}

TEST_F(SmallWidgetsTest, BlinkingImageFadesToItsColourAndBackEachExchangeTime) {
  auto* image = engine::RectTransform::Create("Lamp")->gameObject().AddComponent<engine::Image>();
  auto* signal = image->gameObject().AddComponent<GameUI::ImageColorSignal>();
  signal->image = image;
  signal->exchangeTime = 0.5f;
  // About 0.67 seconds, longer than the exchange time, so an enabled signal would already have
  // switched once.
  engine.RunFrames(40, kFrame);
  EXPECT_EQ(image->canvasRendererColor(), engine::Color::white());  // not enabled: nothing happens
  signal->enabled = true;
  // Starts the interval now. Otherwise the time already run would count and the first exchange
  // would come too early.
  signal->lastUpdateTime = engine::Time::time();
  std::vector<bool> towardsSignal;
  for (int frame = 0; frame < 95; ++frame) {  // a little past three exchanges
    // The value before the flip names the phase that has just ended, so true, false, true means
    // that the flag began as true and is false after the third exchange.
    const bool before = signal->colorTime;
    engine.Frame(kFrame);
    if (signal->colorTime != before) towardsSignal.push_back(before);
  }
  EXPECT_EQ(towardsSignal, (std::vector<bool>{true, false, true}));
  // Mid-way through the fade back to grey: between white and the signal's grey. (The UI pass moves
  // fades on; this engine has none, so the test does.)
  for (int frame = 0; frame < 15; ++frame) {
    engine.Frame(kFrame);
    // Fifteen frames are 0.25 seconds, about half the exchange time, which leaves the fade part of
    // the way through.
    image->UpdateCrossFade(kFrame, kFrame);
  }
  EXPECT_GT(image->canvasRendererColor().r, 0.5f);
  EXPECT_LT(image->canvasRendererColor().r, 1.0f);
}

}  // namespace
