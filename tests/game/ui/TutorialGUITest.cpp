// The step-by-step tutorial: its panels and frame meet around the highlighted element on any
// screen, target taps versus screen taps, and the last step's advance closing it for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "common/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/TutorialGUI.h"

using GameUI::TutorialGUI;
using Kind = TutorialGUI::Part::TapTypes;

namespace {

class TutorialGUITest : public engine::testing::UiFixture {
 protected:
  TutorialGUITest() { engine.SetService(std::make_shared<engine::PreferenceStore>()); }

  // A button at `centre` (canvas units from the canvas centre) and a tutorial over it, built as
  // a scene builds it and shown once everything is in place.
  void Build(std::vector<Kind> steps, engine::Vector2 centre = {200, -100}, engine::Vector2 size = {240, 90}) {
    engine.BeginDeferActivation();
    target = Widget<engine::Button>("Target", root(), centre, size);
    target->onClick.AddListener([this] { ++targetClicks; });
    other = Widget<engine::Button>("Other", root(), {-450, 250}, {160, 80});
    other->onClick.AddListener([this] { ++otherClicks; });
    engine::RectTransform* overlay = Node("Tutorial", root(), {0, 0}, {0, 0});
    overlay->SetAnchors({0, 0}, {1, 1});
    tutorial = overlay->gameObject().AddComponent<TutorialGUI>();
    tutorial->uniqueID = "test_tour";
    tutorial->bakcgroundsParent = Stretch("Backgrounds", overlay);
    tutorial->text = Node("Message", overlay, {0, 0}, {800, 100})->gameObject().AddComponent<engine::Text>();
    tutorial->tapToContinueText = Node("Tap", overlay, {0, -300}, {800, 50})->gameObject().AddComponent<engine::Text>();
    engine::RectTransform* touch = Stretch("Screen Touch", overlay);
    touch->gameObject().AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    tutorial->screenTouchEvent = &touch->gameObject();
    for (Kind t : steps) {
      TutorialGUI::Part& part = tutorial->parts.emplace_back();
      part.messageTextTag = "step";
      part.messageTextPosition = {0, 200};
      part.tapType = t;
      part.target = target->GetComponent<engine::RectTransform>();
    }
    overlay->gameObject().SetActive(false);
    engine.EndDeferActivation();
    Frame();
    overlay->gameObject().SetActive(true);
    Frame();
  }
  engine::RectTransform* Stretch(const char* name, engine::RectTransform* parent) {
    engine::RectTransform* rt = Node(name, parent, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    return rt;
  }
  static engine::Vector2 Screen(engine::Vector2 c, engine::Vector2 screen = {1280, 720}, float scale = 1.0f) {
    return {screen.x / 2 + c.x * scale, screen.y / 2 - c.y * scale};
  }
  bool shown() const { return tutorial->gameObject().activeSelf(); }

  engine::Button* target = nullptr;
  engine::Button* other = nullptr;
  TutorialGUI* tutorial = nullptr;
  int targetClicks = 0;
  int otherClicks = 0;
};

TEST_F(TutorialGUITest, ThePanelsAndTheFrameMeetAroundTheTargetOnEveryScreen) {
  struct Case {
    engine::Vector2 screen;
    engine::Vector2 centre;
    engine::Vector2 size;
  };
  // 1280x720 is one pixel a unit; on 2400x1080 the canvas, matching the width, scales by 1.875.
  const Case cases[] = {{{1280, 720}, {200, -100}, {240, 90}},
                        {{1280, 720}, {-500, 280}, {100, 100}},
                        {{2400, 1080}, {300, 50}, {300, 120}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    ui->SetScreenSize(c.screen);
    for (int i = root()->transform().childCount() - 1; i >= 0; --i)
      engine.DestroyNow(&root()->transform().GetChild(i)->gameObject());
    Build({Kind::TargetTap}, c.centre, c.size);
    ASSERT_NE(tutorial->border, nullptr);
    const float s = canvas->scaleFactor();
    const engine::Rect t = target->GetComponent<engine::RectTransform>()->worldRect();
    const float m = TutorialGUI::kMargin * s, b = TutorialGUI::kBleed * s;
    const engine::Rect frame = tutorial->border->worldRect();
    EXPECT_NEAR(frame.x, t.x - m, 0.01f);
    EXPECT_NEAR(frame.xMax(), t.xMax() + m, 0.01f);
    EXPECT_NEAR(frame.y, t.y - m, 0.01f);
    EXPECT_NEAR(frame.yMax(), t.yMax() + m, 0.01f);
    const engine::Rect l = tutorial->bl->worldRect(), r = tutorial->br->worldRect();
    const engine::Rect u = tutorial->bu->worldRect(), d = tutorial->bd->worldRect();
    // Left and right run the whole height and a little past the screen's edges.
    EXPECT_NEAR(l.x, -b, 0.01f);
    EXPECT_NEAR(l.xMax(), frame.x, 0.01f);
    EXPECT_NEAR(r.x, frame.xMax(), 0.01f);
    EXPECT_NEAR(r.xMax(), c.screen.x + b, 0.01f);
    for (const engine::Rect& side : {l, r}) {
      EXPECT_NEAR(side.y, -b, 0.01f);
      EXPECT_NEAR(side.yMax(), c.screen.y + b, 0.01f);
    }
    // Above and below span the frame's width, from the frame to past the screen's edge.
    for (const engine::Rect& cap : {u, d}) {
      EXPECT_NEAR(cap.x, frame.x, 0.01f);
      EXPECT_NEAR(cap.xMax(), frame.xMax(), 0.01f);
    }
    EXPECT_NEAR(u.y, frame.yMax(), 0.01f);
    EXPECT_NEAR(u.yMax(), c.screen.y + b, 0.01f);
    EXPECT_NEAR(d.y, -b, 0.01f);
    EXPECT_NEAR(d.yMax(), frame.y, 0.01f);
    int panels = 0;
    for (int i = 0; i < tutorial->bakcgroundsParent->transform().childCount(); ++i)
      panels += tutorial->bakcgroundsParent->transform().GetChild(i)->gameObject().name() == TutorialGUI::kBackgroundName;
    EXPECT_EQ(panels, 5);
  }
}

TEST_F(TutorialGUITest, OnATargetTapStepOnlyTheTargetAdvances) {
  Build({Kind::TargetTap, Kind::TargetTap});
  EXPECT_FALSE(tutorial->tapToContinueText->gameObject().activeSelf());
  for (engine::Vector2 p : {engine::Vector2{-450, 250}, engine::Vector2{0, 0}, engine::Vector2{200, 0}}) {
    Tap(Screen(p));  // the other button, empty screen, just above the frame
    EXPECT_EQ(tutorial->currentPart, 0);
  }
  EXPECT_EQ(otherClicks, 0);
  Tap(Screen({200, -100}));
  EXPECT_EQ(tutorial->currentPart, 1);
  EXPECT_EQ(targetClicks, 1);  // the tap reaches the element itself
}

TEST_F(TutorialGUITest, OnAScreenTapStepAnyTapAdvancesAndTheElementIsNotPressed) {
  Build({Kind::ScreenTap, Kind::ScreenTap, Kind::TargetTap});
  EXPECT_TRUE(tutorial->tapToContinueText->gameObject().activeSelf());
  Tap(Screen({-450, 250}));
  EXPECT_EQ(tutorial->currentPart, 1);
  Tap(Screen({200, -100}));
  EXPECT_EQ(tutorial->currentPart, 2);
  EXPECT_EQ(targetClicks + otherClicks, 0);
  tutorial->ScreenTouch();  // a screen tap does nothing on a target step
  EXPECT_EQ(tutorial->currentPart, 2);
}

TEST_F(TutorialGUITest, TheLastStepsAdvanceClosesTheTutorialAndStoresItsKey) {
  Build({Kind::TargetTap});
  EXPECT_FALSE(GameSettings::PlayerPrefs::HasKey("test_tour"));
  Tap(Screen({200, -100}));
  EXPECT_FALSE(shown());
  ASSERT_TRUE(GameSettings::PlayerPrefs::HasKey("test_tour"));
  EXPECT_EQ(GameSettings::PlayerPrefs::GetInt("test_tour"), 0);
  Tap(Screen({200, -100}));  // gone: the element answers as usual, the step stays past the end
  EXPECT_EQ(targetClicks, 2);
  EXPECT_EQ(tutorial->currentPart, 1);
}

}  // namespace
