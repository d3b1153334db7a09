// Pointer events go to the top-most raycast target under the finger and bubble up to the nearest
// handler; drags take over from presses.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"

namespace engine::testing {
namespace {

// Taps, touches and drags are injected and run through whole frames, and the tests then read click
// counters, selection states or recorded text to see which object an event reached. SetUp calls
// Build, which puts two overlapping buttons under the root with a counting listener on each; a
// test that alters them case by case calls Build again to start afresh. Several tests add their
// own widgets, canvases or components beside these two, which stay in the scene and can still be
// hit.
class EventRouting : public UiFixture {
 protected:
  // Two buttons overlapping between x = 650 and 690 on screen; `front` is drawn later.
  void SetUp() override { Build(); }
  void Build() {
    // Going from the last child to the first keeps the remaining indices valid even if a destroyed
    // child leaves the list at once.
    for (int i = root()->transform().childCount() - 1; i >= 0; --i)
      Object::Destroy(&root()->transform().GetChild(i)->gameObject());
    // The counters restart together with the buttons, so a test that rebuilds per case can compare
    // absolute counts.
    backClicks = frontClicks = 0;
    back = Widget<Button>("Back", root(), {-20, 0}, {100, 100});
    front = Widget<Button>("Front", root(), {60, 0}, {100, 100});
    back->onClick.AddListener([this] { ++backClicks; });
    front->onClick.AddListener([this] { ++frontClicks; });
  }
  Button* back = nullptr;
  Button* front = nullptr;
  int backClicks = 0;
  int frontClicks = 0;
};

TEST_F(EventRouting, AClickReachesOnlyTheTopMostButton) {
  Tap({670, 360});  // inside both
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  Tap({600, 360});  // only the back one
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
  Tap({900, 360});  // neither
  EXPECT_EQ(frontClicks + backClicks, 2);
}

// Two kinds of change are told apart here: those that take the front button out of the raycast, so
// the tap lands on the back one (0, 1), and those that leave it a target. A button that is not
// interactable still swallows the tap, so neither counter moves (0, 0).
TEST_F(EventRouting, WhatIsOnTopDecidesWhoTakesTheClick) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the button to change
    // is passed in.
    void (*arrange)(Button& front);
    int front, back;
  };
  const Case cases[] = {
      {"front moved behind", [](Button& f) { f.transform().SetAsFirstSibling(); }, 0, 1},
      {"front not a raycast target", [](Button& f) { f.GetComponent<Image>()->raycastTarget = false; }, 0, 1},
      {"front in a group that lets pointers through",
       [](Button& f) { f.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
      {"front hidden", [](Button& f) { f.gameObject().SetActive(false); }, 0, 1},
      {"front not interactable (it still catches the tap)", [](Button& f) { f.interactable = false; }, 0, 0},
      {"front fully transparent (still a target)",
       [](Button& f) { f.GetComponent<Image>()->color = Color::clear(); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    c.arrange(*front);
    Tap({670, 360});
    EXPECT_EQ(frontClicks, c.front);
    EXPECT_EQ(backClicks, c.back);
  }
}

TEST_F(EventRouting, ACanvasWithAHigherSortingOrderIsOnTopWhateverItsPlaceInTheScene) {
  Canvas* earlier = canvas;
  Canvas* later = MakeCanvas("Later", 0);
  auto* onLater = Widget<Button>("OnLater", &later->rectTransform(), {0, 0}, {100, 100});
  int laterClicks = 0;
  onLater->onClick.AddListener([&] { ++laterClicks; });
  // Added after Back, which also covers x = 640, so this button is the top one within its own
  // canvas and the result depends on the canvases alone.
  auto* onEarlier = Widget<Button>("OnEarlier", &earlier->rectTransform(), {0, 0}, {100, 100});
  int earlierClicks = 0;
  onEarlier->onClick.AddListener([&] { ++earlierClicks; });

  Tap({640, 360});  // same order: the canvas later in the scene is on top
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(earlierClicks, 0);
  // Order 5 beats the later canvas's 0, and the change has to count for the very next tap although
  // both canvases were already in use.
  earlier->sortingOrder = 5;
  Tap({640, 360});
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(earlierClicks, 1);
}

TEST_F(EventRouting, WidgetsAddedOrRemovedAfterAFrameTakeEffectAtOnce) {
  Tap({670, 360});
  EXPECT_EQ(frontClicks, 1);
  Object::Destroy(front->GetComponent<Image>());  // no graphic: the tap falls through to the back
  Frame();
  Tap({670, 360});
  EXPECT_EQ(backClicks, 1);
  // No separate Frame() follows the new graphic: the button has to be a target again for the next
  // tap, which lifts the front count from 1 to 2.
  front->gameObject().AddComponent<Image>();
  Tap({670, 360});
  EXPECT_EQ(frontClicks, 2);
}

TEST_F(EventRouting, ADisabledCanvasTakesNoTouchesUntilEnabledAgain) {
  canvas->SetEnabled(false);
  Tap({670, 360});
  EXPECT_EQ(frontClicks + backClicks, 0);
  canvas->SetEnabled(true);
  Tap({670, 360});
  // Exactly one click also shows that the tap made while the canvas was disabled was dropped and
  // not kept for later.
  EXPECT_EQ(frontClicks, 1);
}

// The order of the steps is the point: canvas, raycaster and button all exist before
// UISystem::Install runs, so the system has to pick up canvases that are already there.
TEST_F(EventRouting, ACanvasMadeBeforeTheUiSystemIsFoundWhenItIsInstalled) {
  Engine other;
  auto otherInput = &InputSystem::Install(other);
  GameObject* go = GameObject::Create("Early");
  go->AddComponent<Canvas>();
  go->AddComponent<GraphicRaycaster>();
  auto* b = Widget<Button>("B", &go->GetComponent<Canvas>()->rectTransform(), {0, 0}, {100, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  UISystem::Install(other);
  // Press and release each get a frame of `other`, driven by hand through the input system
  // installed in that engine.
  otherInput->InjectTouchDown(0, {640, 360});
  other.Frame(kFrame);
  otherInput->InjectTouchUp(0, {640, 360});
  other.Frame(kFrame);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, EventsBubbleFromAPlainChildToTheNearestHandler) {
  // The label covers screen x 680 to 720 in the middle of the front button, so a tap at 700 hits
  // it first. Its Image makes it a raycast target.
  RectTransform* label = Node("Label", front->GetComponent<RectTransform>(), {0, 0}, {40, 40});
  label->gameObject().AddComponent<Image>();
  Tap({700, 360});  // on the child, which handles nothing
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventRouting, ReleasingOutsideThePressedButtonIsNoClick) {
  Down({700, 360});
  EXPECT_EQ(front->currentSelectionState(), Selectable::SelectionState::Pressed);
  // The front button spans x 650 to 750, so the finger is well outside when it lifts. The press
  // must end without a click and without leaving the button stuck in Pressed.
  Move({1000, 360});
  Up({1000, 360});
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(front->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(EventRouting, ATriggerGetsPressAndReleaseWithTheirPositions) {
  auto* pedal = Node("Pedal", root(), {-400, 0}, {100, 200});
  pedal->gameObject().AddComponent<Image>();
  auto* trigger = pedal->gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
    seen.push_back("down " + std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)));
  });
  trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });
  // The pedal spans 190 to 290 by 260 to 460, so this point is inside but off its centre (240,
  // 360); the recorded text therefore proves that the handler gets the finger's position, not the
  // rect's.
  Down({240, 300});
  // Holding the finger still for three frames must not send a second "down".
  Frame(3);
  Up({240, 300});
  EXPECT_EQ(seen, (std::vector<std::string>{"down 240,300", "up"}));
}

TEST_F(EventRouting, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  // Drops the counter added by Build, so the listener added below is the only one that counts and
  // one tap gives one click.
  front->onClick.RemoveAllListeners();
  auto* trigger = front->gameObject().AddComponent<EventTrigger>();
  // The trigger sits on the same object as the Button, so its exception must not stop the Button's
  // own click handling.
  trigger->AddListener(EventTriggerType::PointerClick, [](PointerEventData&) { throw std::runtime_error("boom"); });
  front->onClick.AddListener([this] { ++frontClicks; });
  Tap({700, 360});
  EXPECT_EQ(frontClicks, 1);
  Tap({700, 360});  // the pointer state survived the failure
  EXPECT_EQ(frontClicks, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "a pointer handler on \"Front\" failed: boom"));
}

TEST_F(EventRouting, ADragFromAButtonInAScrollViewScrollsInsteadOfClicking) {
  RectTransform* view = Node("View", root(), {0, -200}, {400, 100});
  view->gameObject().AddComponent<Image>();
  RectTransform* content = Node("Content", view, {0, 0}, {1200, 100});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  auto* cell = Widget<Button>("Cell", content, {0, 0}, {100, 100});
  int clicks = 0;
  cell->onClick.AddListener([&] { ++clicks; });

  const float before = content->anchoredPosition().x;
  // The finger travels 80 pixels to the left, starting on the cell. The content has to follow by
  // more than half of that, and the cell's press must not end as a click.
  DragTo({640, 560}, {560, 560}, 8);
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(content->anchoredPosition().x, before - 40.0f);
  // Lets the content glide on before the tap. The cell reaches 50 to each side of the centre, so
  // it is missed only once it has moved further than that.
  Frame(120);
  Tap({640, 560});
  EXPECT_EQ(clicks, 0) << "the cell has moved away from the centre";
}

// Writes each frame's Update into a shared trace, beside the clicks the test's handler writes.
class UpdateTracer : public Component {
 public:
  // Not owned. Update uses it without a check, so it must be set before the first frame runs.
  std::vector<std::string>* trace = nullptr;
  void Update() override { trace->push_back("update " + std::to_string(Time::frameCount())); }
};

TEST_F(EventRouting, ATapsHandlerRunsBeforeTheUpdateOfItsFrame) {
  std::vector<std::string> trace;
  front->onClick.AddListener([&] { trace.push_back("click " + std::to_string(Time::frameCount())); });
  GameObject::Create("tracer")->AddComponent<UpdateTracer>()->trace = &trace;
  Tap({700, 360});
  ASSERT_EQ(frontClicks, 1);
  auto click = std::find_if(trace.begin(), trace.end(), [](const std::string& t) { return t.starts_with("click "); });
  ASSERT_NE(click, trace.end());
  // Skips the six characters of "click " to get the frame number: "click 12" leads to a search for
  // "update 12".
  const std::string sameFrameUpdate = "update " + click->substr(6);
  auto update = std::find(trace.begin(), trace.end(), sameFrameUpdate);
  ASSERT_NE(update, trace.end()) << "no Update in the frame of the click";
  // Both iterators point into the same trace, so the smaller one was written first. The two
  // assertions before this keep end() from being dereferenced or compared.
  EXPECT_LT(click, update) << "the click came after its frame's Update";
}

}  // namespace
}  // namespace engine::testing
