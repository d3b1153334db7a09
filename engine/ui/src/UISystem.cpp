/*
 * Runs the UI of one engine: pointer events, layout and drawing. Canvases and GUI behaviours
 * register themselves here, and LayoutPass filters and sorts the canvases into the list that Draw
 * later walks, so a canvas enabled after a pass first shows after the next one. Layout and drawing
 * share the same canvas walk, with different enter and leave steps. Drawing is reached through an
 * overlay pass on the render system, and the OnGUI behaviours are drawn last.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "CanvasWalk.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

namespace {

// Calls `fn`, logging instead of passing on what it throws, so one broken widget never stops the
// rest of the UI from laying out or drawing.
template <class Fn>
void Guard(const char* what, const GameObject& go, Fn&& fn) {
  Guarded(std::forward<Fn>(fn), [&] { return std::string("ui: ") + what + " of \"" + go.name() + "\" failed: "; });
}

// Registering an item that is already listed changes nothing, so its place in the order stays as
// it was.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  for (auto& r : list)
    if (r == item) return;
  list.emplace_back(item);
}

// Entries whose object is gone are dropped along the way, which keeps the list from filling with
// dead references.
template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r == item; });
}

}  // namespace

// Canvases and GUI behaviours enabled before the system existed are picked up here; AddOnce keeps
// a repeat from making a second entry.
UISystem& UISystem::Install(Engine& engine) {
  UISystem& ref = engine.InstallSystem(std::make_shared<UISystem>(engine), LoopSlot::UiEvents);
  // Done here and not in the constructor: weak_from_this gives an empty handle until a shared_ptr
  // owns the object.
  ref.AttachToRenderer();
  for (Canvas* c : engine.FindObjectsOfType<Canvas>())
    if (c->enabled()) ref.Register(c);
  for (GUIBehaviour* g : engine.FindObjectsOfType<GUIBehaviour>())
    if (g->enabled()) ref.Register(g);
  return ref;
}

namespace {
// The last lookup: the passes ask for the system once per graphic, and a service lookup hashes.
const Engine* g_foundFor = nullptr;
UISystem* g_found = nullptr;
}  // namespace

// The remembered result counts only for the same engine and only when a system was found. A failed
// lookup is repeated next time, so a system installed later is still found.
UISystem* UISystem::Find() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  if (engine == g_foundFor && g_found) return g_found;
  g_foundFor = engine;
  g_found = engine->FindService<UISystem>();
  return g_found;
}

UISystem::UISystem(Engine& engine) : m_engine(engine) {}

UISystem::~UISystem() {
  // Otherwise Find would go on returning the destroyed system for this engine.
  if (g_found == this) g_found = nullptr;
  m_engine.RemoveSystem(this);
}

// Called again from ProcessEvents and OnLateUpdate, so a render system that appears after this one
// is still picked up; m_attached keeps the pass from being added twice.
void UISystem::AttachToRenderer() {
  if (m_attached) return;
  RenderSystem* rs = m_engine.FindService<RenderSystem>();
  if (!rs) return;
  // The pass holds a weak handle: the render system may outlive this system at engine teardown.
  std::weak_ptr<UISystem> self = weak_from_this();
  rs->AddOverlayPass(kOverlayOrder, [self](Draw2D& draw) {
    if (auto ui = self.lock()) ui->Draw(draw);
  });
  m_attached = true;
}

// Without a render system a text renderer of our own is made on first use, so labels can still be
// measured.
TextRenderer* UISystem::textRenderer() {
  if (RenderSystem* rs = m_engine.FindService<RenderSystem>()) return &rs->text();
  if (!m_ownText) m_ownText = std::make_unique<TextRenderer>();
  return m_ownText.get();
}

// The backend's size counts only when both sides are positive; otherwise the stored size is used.
Vector2 UISystem::screenSize() const {
  if (RenderSystem* rs = m_engine.FindService<RenderSystem>()) {
    const IRenderBackend& b = rs->backend();
    if (b.width() > 0 && b.height() > 0) return {float(b.width()), float(b.height())};
  }
  return m_screenSize;
}

Vector2 UISystem::CurrentScreenSize() {
  UISystem* ui = Find();
  return ui ? ui->screenSize() : Vector2{1280.0f, 720.0f};
}

// The flip is its own inverse: at a height of 720, screen y 100 becomes canvas y 620, and
// CanvasToScreen turns 620 back into 100.
Vector3 UISystem::ScreenToCanvas(Vector2 p) { return {p.x, CurrentScreenSize().y - p.y, 0.0f}; }

Vector2 UISystem::CanvasToScreen(Vector3 p) { return {p.x, CurrentScreenSize().y - p.y}; }

void UISystem::ReadInputTouches(std::vector<PointerSample>& out) {
  InputSystem* input = InputSystem::Current();
  if (!input) return;
  for (int i = 0; i < input->touchCount(); ++i) {
    const Touch t = input->GetTouch(i);
    PointerSample s;
    s.id = t.fingerId;
    s.position = t.position;
    s.isTouch = true;
    s.pressedThisFrame = t.phase == TouchPhase::Began;
    s.releasedThisFrame = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A touch that ends or is cancelled this frame is already up, while one that began this frame
    // is both pressed and down.
    s.down = !s.releasedThisFrame;
    out.push_back(s);
  }
  // A mouse over the window with no button held hovers (desktop only: fingers never hover).
  // It is a pointer of its own, so a press ends the hover and the release starts it anew.
  if (input->mousePresent() && input->touchCount() == 0) {
    PointerSample s;
    s.id = kHoverPointerId;
    s.position = Vector2{input->mousePosition().x, input->mousePosition().y};
    s.scrollDelta = input->mouseScrollDelta();
    out.push_back(s);
  }
}

void UISystem::Register(Canvas* canvas) { AddOnce(m_enabledCanvases, canvas); }
void UISystem::Unregister(Canvas* canvas) {
  RemoveWithDead(m_enabledCanvases, canvas);
  // A canvas disabled or destroyed between two passes is no longer drawn; readers of the drawn
  // list (a script's checks after a scene load) must not meet it.
  std::erase(m_canvases, canvas);
}
void UISystem::Register(GUIBehaviour* gui) { AddOnce(m_guiBehaviours, gui); }
void UISystem::Unregister(GUIBehaviour* gui) { RemoveWithDead(m_guiBehaviours, gui); }

void UISystem::RefreshCanvases() {
  m_canvases.clear();
  for (auto& ref : m_enabledCanvases) {
    Canvas* c = ref.get();
    if (c && !c->destroyPending() && c->isActiveAndEnabled() && c->isRootCanvas()) m_canvases.push_back(c);
  }
  // Lower orders draw first and so end up underneath; the stable sort leaves canvases of equal
  // order in the order they were registered.
  std::stable_sort(m_canvases.begin(), m_canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UISystem::LayoutPass(float deltaTime, float unscaledDeltaTime) {
  RefreshCanvases();
  const Vector2 screen = screenSize();
  auto enter = [&](GameObject& go, const UIParts& parts, const CanvasWalkState& state) {
    // The rectangle is synced before the object's layout elements rebuild, so they work from its
    // current values.
    if (parts.rect) parts.rect->SyncIfChanged();
    for (auto [component, element] : parts.elements)
      if (component->isActiveAndEnabled() && !component->destroyPending())
        Guard("layout", go, [&] { element->Rebuild(); });
    // The interactable flag comes from the walk, so it can reflect the objects above this one as
    // well as the control itself.
    for (Selectable* s : parts.selectables)
      if (s->isActiveAndEnabled() && !s->destroyPending()) s->RefreshState(state.interactable);
    for (Graphic* g : parts.graphics) g->UpdateCrossFade(deltaTime, unscaledDeltaTime);
    return true;
  };
  auto leave = [] {};
  for (Canvas* canvas : m_canvases) {
    // The screen size is applied before the walk, so the objects below are laid out against the
    // current size.
    canvas->ApplyScreenSize(screen);
    WalkCanvas(canvas->walkOrder(), canvas->gameObject(), enter, leave);
  }
}

void UISystem::ProcessEvents() {
  AttachToRenderer();
  if (!m_pointerSource) return;
  // The source appends to the buffer, as ReadInputTouches does, so last frame's samples must go
  // first.
  m_samples.clear();
  m_pointerSource(m_samples);
  // Layout comes before the events, so that pointers are matched against up-to-date positions.
  UpdateLayout();
  m_events.Process(m_samples, Time::unscaledTime());
}

void UISystem::OnLateUpdate() {
  AttachToRenderer();
  LayoutPass(Time::deltaTime(), Time::unscaledDeltaTime());
}

void UISystem::Draw(Draw2D& draw) {
  UIDrawContext context(draw, float(draw.height()));
  std::vector<bool> pushed;
  auto enter = [&](GameObject& go, const UIParts& parts, const CanvasWalkState& s) {
    // Nothing has been pushed yet at this point, so the walk must call leave only for objects
    // where enter returned true.
    if (s.clipEmpty()) return false;
    const bool clips = parts.mask && parts.mask->enabled() && s.clipped;
    if (clips) draw.PushClipRect(context.ToScreenClip(s.clip));
    // One entry is pushed for each entered object, clipping or not, so leave knows whether it has
    // a clip rectangle to pop.
    pushed.push_back(clips);
    // A fully transparent object skips its own graphics, but its entry is already pushed and the
    // walk goes on.
    if (s.alpha <= 0.0f) return true;
    context.alpha = s.alpha;
    for (Graphic* g : parts.graphics)
      if (g->enabled() && !g->destroyPending()) Guard("drawing", go, [&] { g->Draw(context); });
    return true;
  };
  auto leave = [&] {
    if (pushed.back()) draw.PopClipRect();
    pushed.pop_back();
  };
  for (Canvas* canvas : m_canvases) WalkCanvas(canvas->walkOrder(), canvas->gameObject(), enter, leave);
  RunOnGUI(draw);
}

void UISystem::RunOnGUI(Draw2D& draw) {
  if (m_guiBehaviours.empty()) return;
  GUI::Begin(&draw);
  auto behaviours = m_guiBehaviours;  // OnGUI may enable or disable others
  for (auto& ref : behaviours) {
    GUIBehaviour* g = ref.get();
    // Checked at each turn, since an earlier OnGUI may have disabled or destroyed this one after
    // the copy was made.
    if (!g || g->destroyPending() || !g->isActiveAndEnabled()) continue;
    Guard("OnGUI", g->gameObject(), [&] { g->OnGUI(); });
  }
  // Still reached when an OnGUI throws, because Guard logs the exception; Begin and End stay
  // paired.
  GUI::End();
}

}  // namespace engine
