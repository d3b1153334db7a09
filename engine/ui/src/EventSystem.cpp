/*
 * Turns each frame's pointer samples into UI events. Process first ends the pointers that have no
 * sample any more, then takes each sample through a raycast, press and release, hover, drag and
 * scroll. The record kept per pointer id in m_pointers carries the press, drag and hover state
 * between frames. Handlers are found and called through ExecuteEvents, while m_hits is a scratch
 * list that the next raycast overwrites.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Nearest object on both parent chains, where an object counts as its own ancestor; null when
// either is null or the trees are separate.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
  UISystem* ui = UISystem::Find();
  return ui ? &ui->eventSystem() : nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  // Canvases come in drawing order: walk them from the last drawn, each from its top-most graphic.
  const auto& canvases = m_ui.canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->isActiveAndEnabled()) continue;
    const std::size_t first = results.size();
    for (GraphicRaycaster* r : canvas->gameObject().GetComponents<GraphicRaycaster>())
      if (r->isActiveAndEnabled()) r->Raycast(screenPoint, results);
    // GraphicRaycaster counts depth afresh in each call, so only this canvas's hits are sorted,
    // highest depth first. Hits of canvases handled earlier stay in front, which makes
    // results.front() the top-most one.
    std::stable_sort(results.begin() + std::ptrdiff_t(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  }
}

// A negative id asks about every pointer. The answer is as old as the pointer's last raycast in
// ProcessPointer.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (auto& [id, p] : m_pointers)
    if ((pointerId < 0 || id == pointerId) && p->data.pointerCurrentRaycast.isValid()) return true;
  return false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = m_pointers.find(pointerId);
  return it == m_pointers.end() ? nullptr : &it->second->data;
}

void EventSystem::Process(std::span<const PointerSample> samples, float unscaledTime) {
  for (auto it = m_pointers.begin(); it != m_pointers.end();) {
    const int id = it->first;
    const bool present =
        std::any_of(samples.begin(), samples.end(), [id](const PointerSample& s) { return s.id == id; });
    if (present) {
      ++it;
      continue;
    }
    // Gone without a release (a lost touch, the window lost the mouse): end it where it was.
    Pointer& p = *it->second;
    if (p.down) {
      RaycastAll(p.data.position, m_hits);
      // Passing true for touch makes Release end the hover instead of entering what lies under the
      // last position.
      Release(p.data, m_hits.empty() ? nullptr : m_hits.front().gameObject.get(), true);
    }
    Forget(p);
    it = m_pointers.erase(it);
  }
  for (const PointerSample& s : samples) {
    auto& slot = m_pointers[s.id];
    if (!slot) {
      slot = std::make_unique<Pointer>();
      slot->data.pointerId = s.id;
      // Starting at the sample's own position makes the first delta zero rather than a jump from
      // the origin.
      slot->data.position = s.position;
    }
    ProcessPointer(*slot, s, unscaledTime);
    // A lifted touch is dropped at once, while a mouse record lives on between presses and so
    // keeps lastPress and clickTime for multi-clicks.
    if (s.isTouch && !s.down) {
      Forget(*slot);
      m_pointers.erase(s.id);
    }
  }
}

void EventSystem::ProcessPointer(Pointer& p, const PointerSample& s, float time) {
  PointerEventData& e = p.data;
  e.delta = s.position - e.position;
  e.position = s.position;
  e.scrollDelta = s.scrollDelta;
  e.used = false;
  p.touch = s.isTouch;

  RaycastAll(s.position, m_hits);
  e.pointerCurrentRaycast = m_hits.empty() ? RaycastResult{} : m_hits.front();
  GameObject* over = e.pointerCurrentRaycast.gameObject.get();

  // The frame flags catch what the held state misses: a press and release between two frames
  // arrives with down false both times, yet still runs Press here and Release below.
  const bool pressed = s.pressedThisFrame || (s.down && !p.down);
  const bool released = s.releasedThisFrame || (!s.down && p.down);
  if (released && p.down && pressed) {
    // Up and down again within one frame: the earlier press ends first.
    Release(e, over, p.touch);
    p.down = false;
  }
  if (pressed) {
    Press(e, over, time);
    p.down = true;
  }
  if (p.down && !s.down) {
    Release(e, over, p.touch);
    p.down = false;
  }
  // Release has already sent a lifted touch's exits; hovering here would enter the object again.
  if (!s.isTouch || s.down) HandlePointerExitAndEnter(e, over);
  if (p.down) Drag(e);
  if (e.IsScrolling()) ExecuteEvents::ExecuteHierarchy(over, e, EventTriggerType::Scroll);
}

void EventSystem::Press(PointerEventData& e, GameObject* over, float time) {
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  if (e.pointerEnter != over) HandlePointerExitAndEnter(e, over);

  // The nearest PointerDown handler takes the press. Without one the nearest click handler is
  // remembered instead, so it can still get its click in Release.
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, e, EventTriggerType::PointerDown);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler(over, EventTriggerType::PointerClick);
  // Needs the same object as the last finished press. With a multiClickTime of 0.3, presses at 1.0
  // and 1.2 count 1 and 2, and one at 2.0 starts again at 1.
  if (pressed && e.lastPress == pressed && time - e.clickTime < multiClickTime)
    ++e.clickCount;
  else
    e.clickCount = 1;
  e.clickTime = time;
  e.pointerPress = pressed;
  e.rawPointerPress = over;

  // The drag target is settled at press time and may be an ancestor of the pressed object; Drag
  // deals with that case.
  e.pointerDrag = ExecuteEvents::GetEventHandler(over, EventTriggerType::Drag);
  if (GameObject* d = e.pointerDrag.get()) ExecuteEvents::Execute(d, e, EventTriggerType::InitializePotentialDrag);
}

void EventSystem::Release(PointerEventData& e, GameObject* over, bool touch) {
  GameObject* pressed = e.pointerPress.get();
  ExecuteEvents::Execute(pressed, e, EventTriggerType::PointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler(over, EventTriggerType::PointerClick);
  // A click needs the pointer to be released over the same handler that took the press. A drop is
  // only tried when there is no click, and comes before EndDrag.
  if (pressed && pressed == clickHandler && e.eligibleForClick)
    ExecuteEvents::Execute(pressed, e, EventTriggerType::PointerClick);
  else if (e.pointerDrag && e.dragging)
    ExecuteEvents::ExecuteHierarchy(over, e, EventTriggerType::Drop);

  e.eligibleForClick = false;
  if (pressed) e.lastPress = pressed;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  if (GameObject* d = e.pointerDrag.get(); d && e.dragging) ExecuteEvents::Execute(d, e, EventTriggerType::EndDrag);
  e.dragging = false;
  e.pointerDrag = nullptr;

  if (touch) {
    HandlePointerExitAndEnter(e, nullptr);
  } else if (e.pointerEnter != over) {
    // Leaving completely before entering sends exit and enter to shared ancestors as well, unlike
    // a plain hover move.
    HandlePointerExitAndEnter(e, nullptr);
    HandlePointerExitAndEnter(e, over);
  }
}

void EventSystem::Drag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.get();
  if (!e.IsPointerMoving() || !drag) return;
  if (!e.dragging) {
    const float threshold = pixelDragThreshold * pixelDragThreshold;
    // Squared lengths are compared to spare a root: with a threshold of 10, a move of (6, 7) gives
    // 85 and waits, while (6, 8) gives 100 and starts the drag.
    if (e.useDragThreshold && (e.pressPosition - e.position).sqrMagnitude() < threshold) return;
    ExecuteEvents::Execute(drag, e, EventTriggerType::BeginDrag);
    e.dragging = true;
  }
  // The dragged object takes over: whatever took the press gets its release, and no click.
  if (GameObject* pressed = e.pointerPress.get(); pressed && pressed != drag) {
    ExecuteEvents::Execute(pressed, e, EventTriggerType::PointerUp);
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  // Read again, because the handlers called above may have changed the drag target.
  if (GameObject* d = e.pointerDrag.get()) ExecuteEvents::Execute(d, e, EventTriggerType::Drag);
}

void EventSystem::Forget(Pointer& p) { HandlePointerExitAndEnter(p.data, nullptr); }

// Moves the hover to newEnter, or ends it on null. Going from one child of a panel to its sibling
// sends exit to the first and enter to the second, and nothing to the panel, their common root.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter) {
  if (!newEnter || !e.pointerEnter) {
    // The list is moved out first, so handlers can't alter it while it is being iterated.
    auto hovered = std::move(e.hovered);
    e.hovered.clear();
    for (auto& h : hovered) ExecuteEvents::Execute(h.get(), e, EventTriggerType::PointerExit);
    if (!newEnter) {
      e.pointerEnter = nullptr;
      return;
    }
  }
  if (e.pointerEnter == newEnter) return;

  GameObject* common = FindCommonRoot(e.pointerEnter.get(), newEnter);
  for (GameObject* t = e.pointerEnter.get(); t && t != common; t = t->parent()) {
    ExecuteEvents::Execute(t, e, EventTriggerType::PointerExit);
    std::erase_if(e.hovered, [t](const Ref<GameObject>& h) { return !h || h == t; });
  }
  e.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
    ExecuteEvents::Execute(t, e, EventTriggerType::PointerEnter);
    e.hovered.emplace_back(t);
  }
}

}  // namespace engine
