#pragma once

#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

/// The current engine's input (see InputSystem) for game code; with no input system every
/// query reads as nothing pressed and no touches.
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Screen pixels, y down; z is 0.
  static Vector3 mousePosition();
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
};

}  // namespace engine
