/*
 * Feeds touches, mouse and key events into an input system and checks what is then readable
 * through the static Input functions. Injected events wait for the engine's next frame, so the
 * tests inject, run a frame and then read. Touch, mouse and SDL events end in one shared state,
 * which is why the first finger also shows as mouse button 0 and a left click also shows as a
 * touch.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { input = &InputSystem::Install(engine); }
  // The expected values of the horizontal axis test are worked out for this 0.1 s step, so
  // changing it changes them.
  void Frame() { engine.Frame(0.1f); }
  Engine engine;
  InputSystem* input = nullptr;
};

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  input->InjectTouchDown(7, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0);  // nothing until the frame begins
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  // The device's id 7 is not passed on; the first finger down gets the small id 0.
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.position, (Vector2{100, 200}));
  EXPECT_EQ(t.deltaPosition, (Vector2{0, 0}));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Two moves before one frame fold into one. The delta runs from the last frame's position,
  // (130,180) - (100,200) = (30,-20), not from the point between them.
  input->InjectTouchMove(7, {110, 190});
  input->InjectTouchMove(7, {130, 180});
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, (Vector2{130, 180}));
  EXPECT_EQ(t.deltaPosition, (Vector2{30, -20}));

  // The lift carries a position of its own, and the ended touch stays readable for one frame
  // before it leaves the list.
  input->InjectTouchUp(7, {131, 180});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{131, 180}));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersGetSmallStableIds) {
  input->InjectTouchDown(1001, {10, 10});
  input->InjectTouchDown(1002, {20, 20});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  input->InjectTouchUp(1001, {10, 10});
  Frame();
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  input->InjectTouchDown(1003, {30, 30});  // takes the free id 0
  input->InjectTouchCancel(1002);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The canceled touch still holds its place for this frame, so the newcomer with id 0 comes
  // second: the list is not sorted by id.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  LogCapture log;
  // An index past the end gives a Canceled touch and logs one error instead of failing.
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// When press and release both arrive before a frame, the release is held back to the next one, so
// code that polls once a frame sees both edges.
TEST_F(InputTest, ATapWithinOneFrameIsSeenOverTwoFrames) {
  input->InjectTouchDown(3, {5, 5});
  input->InjectTouchUp(3, {5, 5});
  input->InjectMouseDown(1, {1, 1});
  input->InjectMouseUp(1, {1, 1});
  input->InjectKeyDown(KeyCode::Escape);
  input->InjectKeyUp(KeyCode::Escape);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, TheMouseIsTheFirstTouchAndTheFirstFingerIsTheMouse) {
  input->InjectMouseMove({40, 50});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);  // hovering is no touch
  EXPECT_EQ(Input::mousePosition(), (Vector3{40, 50, 0}));

  input->InjectMouseDown(0, {40, 50});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  input->InjectMouseMove({60, 50});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 0}));
  input->InjectMouseUp(0, {60, 50});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Clears the ended touch, so that the count of 0 below speaks for the right click alone.
  Frame();

  // A right click is no touch.
  input->InjectMouseDown(1, {1, 1});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  input->InjectMouseUp(1, {1, 1});

  // On a phone the first finger drives the mouse button and position; the second does not.
  input->InjectTouchDown(11, {300, 400});
  input->InjectTouchDown(12, {500, 100});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{300, 400, 0}));
  // Lifting the second finger must leave button 0 held, because the first finger, which drives it,
  // is still down.
  input->InjectTouchUp(12, {500, 100});
  input->InjectTouchMove(11, {310, 400});
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{310, 400, 0}));
  input->InjectTouchUp(11, {310, 400});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HorizontalAxisEasesInOutAndSnapsOnReversal) {
  // Sensitivity and gravity 3 per second at 0.1 s frames: 0.3 per frame.
  input->InjectKeyDown(KeyCode::RightArrow);
  // The fourth step would reach 1.2 and is clamped to 1.0. The raw value is 1 from the first frame
  // on.
  const float rising[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
  for (float expected : rising) {
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  }
  input->InjectKeyUp(KeyCode::RightArrow);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  input->InjectKeyDown(KeyCode::A);  // reversed: back to 0 first, then towards -1
  Frame();
  // Easing alone would give 0.7 - 0.3 = 0.4; the snap drops the 0.7 first, leaving 0 - 0.3 = -0.3.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
  input->InjectKeyDown(KeyCode::D);  // both: they cancel
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  // With A and D both held the target is 0, and gravity brings -0.3 back by 0.3 to exactly there.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);

  // An override is clamped to 1 and takes effect without a frame; clearing it brings back the
  // eased value.
  input->SetAxisOverride("Horizontal", 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  input->ClearAxisOverride("Horizontal");
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);

  LogCapture log;
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // said once
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(InputTest, SdlEventsFeedTheSameState) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // SDL gives finger positions as fractions of the screen, so this size turns (0.25, 0.5) into
  // (250, 250).
  input->SetScreenSize(1000, 500);
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  push(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f));
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;  // the phone's back button
  push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;  // SDL's mouse copy of the finger: ignored
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  push(e);

  SDL_Event polled;
  while (SDL_PollEvent(&polled)) input->HandleEvent(polled);
  Frame();
  // A count of 1 also shows that the mouse copy added no second touch.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{250, 250}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

  // Queued ahead of the focus loss, this motion still counts: the canceled touch ends at 0.5 *
  // 1000 = 500.
  push(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
  e = SDL_Event{};
  e.type = SDL_WINDOWEVENT;  // focus lost: everything held is let go
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  while (SDL_PollEvent(&polled)) input->HandleEvent(polled);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{500, 250}));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  // The finger had been holding button 0, so canceling the touch must release the button as well.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// No InputSystem::Install here: the static reads must give zero or false by themselves.
TEST(Input, ReadsAsNothingWithoutAnInputSystem) {
  Engine engine;
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace engine
