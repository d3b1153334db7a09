#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

int Input::touchCount() {
  InputSystem* s = InputSystem::Current();
  return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  InputSystem* s = InputSystem::Current();
  return s ? s->GetTouch(index) : Touch{};
}
bool Input::GetMouseButton(int b) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonUp(b);
}
Vector3 Input::mousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? s->mousePosition() : Vector3{};
}
float Input::GetAxis(std::string_view name) {
  InputSystem* s = InputSystem::Current();
  return s ? s->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
  InputSystem* s = InputSystem::Current();
  return s ? s->GetAxisRaw(name) : 0.0f;
}
bool Input::GetKey(KeyCode k) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyUp(k);
}
bool Input::anyKeyDown() {
  InputSystem* s = InputSystem::Current();
  return s && s->anyKeyDown();
}

}  // namespace engine
