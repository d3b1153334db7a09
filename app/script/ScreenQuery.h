#pragma once
// What the current engine's UI shows, as a script sees it: the texts on the drawn canvases and
// the widget a text names. Needs no pixels: it reads the laid-out rects.

#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace app {

struct TapTarget {
  engine::Vector2 centre;  // screen pixels, y down
  std::string problem;     // set when no widget or several match
};

/// Every non-empty text that is active on a drawn canvas, in hierarchy order.
std::vector<std::string> VisibleTexts();
/// The one visible, interactable widget whose own or child text contains `text`.
TapTarget FindTapTarget(const std::string& text);

}  // namespace app
