#pragma once
// Touch helpers for widgets that follow a finger.

#include "engine/core/Vector2.h"

namespace GameUI {

class InputUtils {
 public:
  /// Screen position of the first touch while one is down, else (-1, -1).
  static engine::Vector2 GetTouchPos();
};

}  // namespace GameUI
