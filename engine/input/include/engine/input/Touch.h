#pragma once

#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the mouse acting as one) during the current frame. Positions are screen
/// pixels with y growing downward.
struct Touch {
  /// Small and stable while the finger is down: 0 for the first finger, 1 for the next...
  int fingerId = -1;
  Vector2 position;
  /// Movement since the previous frame; zero on Began.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
