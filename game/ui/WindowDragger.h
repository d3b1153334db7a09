#pragma once
// A window dragged by a finger and kept inside its parent: StartDrag and EndDrag are bound to the
// window's press and release, and while dragging the window follows the touch.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class WindowDragger : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> rectTransform;
  /// The parent's rectangle, taken on the first frame.
  engine::Ref<engine::RectTransform> limits;
  bool dragging = false;
  /// Where the touch grabbed the window, from the window's position, in the parent's space.
  engine::Vector2 clickPosition;

  void StartDrag();
  void EndDrag() { dragging = false; }

 protected:
  void Start() override;
  void Update() override;

 private:
  /// The touch in `rect`'s local space; false when there is no touch on it.
  static bool TouchIn(engine::RectTransform& rect, engine::Vector2& local);
};

}  // namespace GameUI
