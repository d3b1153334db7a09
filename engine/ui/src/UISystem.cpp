#include "engine/ui/UISystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "CanvasWalk.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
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
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("ui: ") + what + " of \"" + go.name() + "\" failed: " + e.what());
  }
}

void CollectTargets(GameObject& go, std::vector<Canvas*>& canvases, std::vector<IOnGUIHandler*>& gui, bool underCanvas) {
  if (!go.activeInHierarchy() || go.destroyPending()) return;
  bool canvasHere = false;
  for (auto& c : go.components()) {
    if (!c->enabled() || c->destroyPending()) continue;
    if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
      if (!underCanvas && !canvasHere) canvases.push_back(canvas);
      canvasHere = true;
    }
    if (auto* h = dynamic_cast<IOnGUIHandler*>(c.get())) gui.push_back(h);
  }
  for (std::size_t i = 0; i < go.children().size(); ++i)
    CollectTargets(*go.children()[i], canvases, gui, underCanvas || canvasHere);
}

}  // namespace

UISystem& UISystem::Install(Engine& engine, IRenderBackend* backend, TextRenderer* text) {
  auto system = std::make_shared<UISystem>(engine);
  UISystem& ref = *system;
  ref.SetTarget(backend, text);
  engine.SetService<UISystem>(std::move(system));
  engine.AddSystem(&ref, kOrder);
  return ref;
}

UISystem* UISystem::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<UISystem>() : nullptr;
}

UISystem::UISystem(Engine& engine) : m_engine(engine) {}

UISystem::~UISystem() { m_engine.RemoveSystem(this); }

void UISystem::SetTarget(IRenderBackend* backend, TextRenderer* text) {
  m_backend = backend;
  m_text = text;
  m_draw.reset();
}

TextRenderer* UISystem::textRenderer() {
  if (m_text) return m_text;
  if (!m_ownText) m_ownText = std::make_unique<TextRenderer>();
  return m_ownText.get();
}

Vector2 UISystem::screenSize() const {
  if (m_backend && m_backend->width() > 0 && m_backend->height() > 0)
    return {float(m_backend->width()), float(m_backend->height())};
  return m_screenSize;
}

void UISystem::RefreshCanvases() {
  m_canvases.clear();
  m_guiHandlers.clear();
  for (Scene* scene : m_engine.scenes().loadedScenes())
    for (GameObject* root : scene->GetRootGameObjects()) CollectTargets(*root, m_canvases, m_guiHandlers, false);
  std::stable_sort(m_canvases.begin(), m_canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UISystem::LayoutPass(float deltaTime, float unscaledDeltaTime) {
  RefreshCanvases();
  const Vector2 screen = screenSize();
  auto enter = [&](GameObject& go, const CanvasWalkState&) {
    if (RectTransform* rt = go.GetComponent<RectTransform>()) rt->Sync();
    for (std::size_t i = 0; i < go.components().size(); ++i) {
      Component* c = go.components()[i].get();
      if (!c->isActiveAndEnabled()) continue;
      if (auto* e = dynamic_cast<ICanvasElement*>(c)) Guard("layout", go, [&] { e->Rebuild(); });
      if (auto* s = dynamic_cast<Selectable*>(c)) s->RefreshState();
      if (auto* g = dynamic_cast<Graphic*>(c)) g->UpdateCrossFade(deltaTime, unscaledDeltaTime);
    }
    return true;
  };
  auto leave = [](GameObject&, const CanvasWalkState&) {};
  for (Canvas* canvas : m_canvases) {
    canvas->ApplyScreenSize(screen);
    WalkUI(canvas->gameObject(), CanvasWalkState{}, enter, leave);
  }
}

void UISystem::ProcessEvents() {
  if (!m_pointerSource) return;
  m_samples.clear();
  m_pointerSource(m_samples);
  UpdateLayout();
  m_events.Process(m_samples, Time::unscaledTime());
}

void UISystem::OnRender() {
  LayoutPass(Time::deltaTime(), Time::unscaledDeltaTime());
  Draw();
}

void UISystem::Draw() {
  if (!m_backend) return;
  if (!m_draw) m_draw = std::make_unique<Draw2D>(*m_backend, textRenderer());
  UIDrawContext context(*m_draw, float(m_backend->height()));
  std::vector<bool> pushed;
  auto enter = [&](GameObject& go, const CanvasWalkState& s) {
    if (s.clipEmpty()) return false;
    RectMask2D* mask = go.GetComponent<RectMask2D>();
    const bool clips = mask && mask->enabled() && s.clipped;
    if (clips) m_draw->PushClipRect(context.ToScreenClip(s.clip));
    pushed.push_back(clips);
    if (s.alpha <= 0.0f) return true;
    context.alpha = s.alpha;
    for (std::size_t i = 0; i < go.components().size(); ++i) {
      auto* g = dynamic_cast<Graphic*>(go.components()[i].get());
      if (g && g->enabled() && !g->destroyPending()) Guard("drawing", go, [&] { g->Draw(context); });
    }
    return true;
  };
  auto leave = [&](GameObject&, const CanvasWalkState&) {
    if (pushed.back()) m_draw->PopClipRect();
    pushed.pop_back();
  };
  for (Canvas* canvas : m_canvases) WalkUI(canvas->gameObject(), CanvasWalkState{}, enter, leave);
  RunOnGUI(*m_draw);
}

void UISystem::RunOnGUI(Draw2D& draw) {
  if (m_guiHandlers.empty()) return;
  GUI::Begin(&draw);
  for (IOnGUIHandler* h : m_guiHandlers) {
    try {
      h->OnGUI();
    } catch (const std::exception& e) {
      Log::Error(std::string("ui: OnGUI failed: ") + e.what());
    }
  }
  GUI::End();
}

}  // namespace engine
