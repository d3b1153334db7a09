/*
 * Reads touch 0 only, so further fingers do not affect the result.
 */
#include "ui/InputUtils.h"

#include "engine/input/Input.h"

namespace GameUI {

engine::Vector2 InputUtils::GetTouchPos() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  return {-1.0f, -1.0f};
}

}  // namespace GameUI
