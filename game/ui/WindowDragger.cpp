/*
 * Moves a window by the touch's position in the parent's space. StartDrag records the grip between
 * touch and window, and Update subtracts it from each later touch and pushes the result back
 * inside limits. Start must have found both rectangles first; without either, nothing moves.
 */
#include "ui/WindowDragger.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/InputUtils.h"

namespace GameUI {

bool WindowDragger::TouchIn(engine::RectTransform& rect, engine::Vector2& local) {
  const engine::Vector2 touch = InputUtils::GetTouchPos();
  // Negative on both axes means no touch; a position negative on one axis still goes through.
  if (touch.x < 0.0f && touch.y < 0.0f) return false;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, touch, local);
}

void WindowDragger::Start() {
  rectTransform = GetComponent<engine::RectTransform>();
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
  engine::GameObject* parent = gameObject().parent();
  limits = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

void WindowDragger::StartDrag() {
  dragging = true;
  engine::Vector2 touch;
  if (limits && rectTransform && TouchIn(*limits, touch)) {
    const engine::Vector3 own = rectTransform->localPosition();
    clickPosition = {touch.x - own.x, touch.y - own.y};
  }
}

void WindowDragger::Update() {
  engine::Vector2 touch;
  if (!dragging || !limits || !rectTransform || !TouchIn(*limits, touch)) return;
  char line[96];
  std::snprintf(line, sizeof line, "WindowDragger: touch at (%.1f, %.1f)", touch.x, touch.y);
  engine::Log::Info(line);
  engine::Vector2 p{touch.x - clickPosition.x, touch.y - clickPosition.y};
  const engine::Vector2 half = rectTransform->rect().size() * 0.5f;
  const engine::Rect r = limits->rect();
  // How far the window's edges pass the parent's; the excess is taken off below. With a parent 400
  // wide centred on its origin and a window 100 wide, p.x = 180 gives high.x = 180 + 50 - 200 =
  // 30, so the window stops at 150.
  const engine::Vector2 low = p - half - (r.min() + r.center());
  const engine::Vector2 high = p + half - (r.min() + r.size() + r.center());
  p.x -= std::min(low.x, 0.0f);
  p.y -= std::min(low.y, 0.0f);
  p.x -= std::max(high.x, 0.0f);
  p.y -= std::max(high.y, 0.0f);
  rectTransform->SetLocalPosition({p.x, p.y, 0.0f});
}

}  // namespace GameUI
