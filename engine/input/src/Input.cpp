/*
 * Passes each static query on to the input system of whichever engine is current at the time of
 * the call. Nothing is cached here, so answers follow a change of engine, and all state stays in
 * InputSystem.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The answer of the current input system, or `none` without one.
template <class R, class F>
R Ask(R none, F question) {
  InputSystem* s = InputSystem::Current();
  // `none` also sets the return type: 0.0f makes an axis query a float, and Touch{} reads as a
  // Canceled touch with finger id -1. The question runs before Ask returns, so a captured
  // string_view need only live for the call.
  return s ? question(*s) : none;
}

}  // namespace

int Input::touchCount() { return Ask(0, [](InputSystem& s) { return s.touchCount(); }); }
Touch Input::GetTouch(int i) { return Ask(Touch{}, [i](InputSystem& s) { return s.GetTouch(i); }); }
bool Input::GetMouseButton(int b) { return Ask(false, [b](InputSystem& s) { return s.GetMouseButton(b); }); }
bool Input::GetMouseButtonDown(int b) { return Ask(false, [b](InputSystem& s) { return s.GetMouseButtonDown(b); }); }
bool Input::GetMouseButtonUp(int b) { return Ask(false, [b](InputSystem& s) { return s.GetMouseButtonUp(b); }); }
Vector3 Input::mousePosition() { return Ask(Vector3{}, [](InputSystem& s) { return s.mousePosition(); }); }
float Input::GetAxis(std::string_view n) { return Ask(0.0f, [n](InputSystem& s) { return s.GetAxis(n); }); }
float Input::GetAxisRaw(std::string_view n) { return Ask(0.0f, [n](InputSystem& s) { return s.GetAxisRaw(n); }); }
bool Input::GetKey(KeyCode k) { return Ask(false, [k](InputSystem& s) { return s.GetKey(k); }); }
bool Input::GetKeyDown(KeyCode k) { return Ask(false, [k](InputSystem& s) { return s.GetKeyDown(k); }); }
bool Input::GetKeyUp(KeyCode k) { return Ask(false, [k](InputSystem& s) { return s.GetKeyUp(k); }); }
bool Input::anyKeyDown() { return Ask(false, [](InputSystem& s) { return s.anyKeyDown(); }); }

}  // namespace engine
