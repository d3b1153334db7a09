/*
 * Owns the life of components and the order of a frame. RegisterComponent enters a component in
 * the main list and in each phase list, ActivateComponent wakes it and queues its Start, and Frame
 * then runs starts, fixed steps, updates and rendering. Destruction goes through a queue that is
 * drained at once when nothing is running, and otherwise near the end of a frame. Lists may be
 * walked while handlers destroy things, so a released component leaves a null slot that is
 * compacted later.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Engines nest: a new one becomes current and remembers the one before it, which its destructor
// puts back.
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : m_previous(g_current) {
  // Set before the scene manager is built, so that code reaching for the current engine during its
  // construction finds this one.
  g_current = this;
  m_scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // Tear down every object while this engine is still current, so handlers can reach it.
  g_current = this;
  // Each DestroyNow must take its root out of m_roots, or this loop would not end.
  for (Scene* s : m_scenes->loadedScenes())
    while (!s->m_roots.empty()) DestroyNow(s->m_roots.back().get());
  m_scenes.reset();
  g_current = m_previous;
}

Engine& Engine::Current() {
  assert(g_current && "no engine has been created");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::AddSystem(ISystem* system, LoopSlot slot) {
  const bool taken = std::any_of(m_systems.begin(), m_systems.end(), [&](const auto& p) { return p.first == slot; });
  // Sharing a slot is reported but still allowed; only Tools may be shared without a message.
  if (taken && slot != LoopSlot::Tools)
    Log::Error("engine: two systems in loop slot " + std::to_string(static_cast<int>(slot)) +
               "; their order within a phase is only the order they were added in");
  m_systems.emplace_back(slot, system);
  std::stable_sort(m_systems.begin(), m_systems.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Engine::RemoveSystem(ISystem* system) {
  std::erase_if(m_systems, [&](const auto& p) { return p.second == system; });
}

template <class Fn>
void Engine::ForEachSystem(Fn fn) {
  // A copy, so a system may add or remove systems from its callback. One removed during the round
  // is still called in it and has to stay alive until the round is over.
  auto systems = m_systems;
  for (auto& entry : systems) {
    ISystem* s = entry.second;
    Guarded([&] { fn(*s); });
  }
}

void Engine::RegisterComponent(Component* c) {
  // The stored indices let ReleaseComponent find its slots without a search. Whoever compacts a
  // list must renumber them.
  c->m_loopIndex = m_components.size();
  m_components.push_back(c);
  for (int i = 0; i < Component::kPhaseCount; ++i) {
    c->m_phaseIndex[i] = static_cast<std::uint32_t>(m_phases[i].items.size());
    m_phases[i].items.push_back(c);
  }
  // While a tree is being built, components only collect here, and EndDeferActivation wakes them
  // in order of registration.
  if (m_deferActivation > 0)
    m_deferred.push_back(c);
  else
    ActivateComponent(c);
}

void Engine::EndDeferActivation() {
  if (--m_deferActivation > 0) return;
  // Moved out first, because an Awake below may start another deferral that fills m_deferred
  // again.
  auto deferred = std::move(m_deferred);
  m_deferred.clear();
  for (auto& ref : deferred) {
    // A component destroyed while the tree was being built never wakes.
    if (Component* c = ref.get()) ActivateComponent(c);
  }
}

void Engine::ActivateComponent(Component* c) {
  if (m_deferActivation > 0 || c->destroyPending()) return;
  if (!c->m_gameObject->activeInHierarchy()) return;
  // A handler that destroys its own object (a second copy of a singleton) must not free it
  // under the callers still walking it; the destruction runs at the end of the next frame.
  ++m_activationDepth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{m_activationDepth};
  if (!c->m_awoken) {
    // Set before the call, so an activation nested inside Awake does not run Awake twice. Awake
    // does not depend on m_enabled: a disabled component on an active object still wakes.
    c->m_awoken = true;
    Guarded([&] { c->Awake(); });
  }
  // Checked after Awake, which may have disabled the component, deactivated its object or already
  // enabled it through a nested call.
  if (c->m_enabled && !c->enableCalled() && c->m_gameObject->activeInHierarchy()) {
    c->SetLoopBit(Component::kEnableCalled, true);
    Guarded([&] { c->OnEnable(); });
    if (!c->started()) m_pendingStart.emplace_back(c);
  }
}

void Engine::DeactivateComponent(Component* c) {
  // OnDisable answers an earlier OnEnable; without one there is nothing to undo. Clearing the bit
  // before the handler makes a nested call return here.
  if (!c->enableCalled()) return;
  c->SetLoopBit(Component::kEnableCalled, false);
  ++m_activationDepth;
  Guarded([&] { c->OnDisable(); });
  --m_activationDepth;
}

void Engine::QueueDestroy(Object* object) {
  // The mark takes effect now even if deletion waits: the component gets no Awake, Start or
  // broadcast from here on.
  object->MarkDestroyPending();
  // The subtree that changes: the game object's own, or a component's owner's.
  if (auto* go = dynamic_cast<GameObject*>(object))
    go->TouchTree();
  else if (auto* c = dynamic_cast<Component*>(object); c && c->m_gameObject)
    c->m_gameObject->TouchTree();
  else
    GameObject::s_treeVersion++;
  m_destroyQueue.emplace_back(object);
  // Inside a frame, a drain or a handler the object may still be in use by a caller, so it stays
  // queued.
  if (!m_inFrame && !m_destroying && m_activationDepth == 0) ProcessDestroyQueue();
}

void Engine::DestroyComponentNow(Component* c) {
  c->MarkDestroyPending();
  DeactivateComponent(c);
  // A component that never woke gets no OnDestroy. The handler runs before the release because
  // that frees the component.
  if (c->m_awoken) Guarded([&] { c->OnDestroy(); });
  ReleaseComponent(c);
}

void Engine::ReleaseComponent(Component* c) {
  // Coroutines and delayed calls go first, so the scheduler is not left with work for a deleted
  // owner.
  m_scheduler.StopAll(c);
  m_scheduler.CancelInvoke(c, nullptr);
  if (c->m_loopIndex < m_components.size() && m_components[c->m_loopIndex] == c) {
    m_components[c->m_loopIndex] = nullptr;
    m_componentsHaveHoles = true;
  }
  for (int i = 0; i < Component::kPhaseCount; ++i) {
    auto& items = m_phases[i].items;
    // The index may be stale: RunPhase drops components with an unused handler and renumbers only
    // the rest, so the slot can belong to another component by now. Only a slot that still holds c
    // is cleared.
    if (c->m_phaseIndex[i] < items.size() && items[c->m_phaseIndex[i]] == c) {
      // Nulled rather than erased, since RunPhase may be walking this list and erasing would shift
      // its later entries.
      items[c->m_phaseIndex[i]] = nullptr;
      m_phases[i].holes = true;
    }
  }
  GameObject* owner = c->m_gameObject;
  auto& list = owner->m_components;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);  // deletes it
  owner->TouchTree();
}

void Engine::DestroyNow(GameObject* object) {
  // Children first, last to first, so each detaches from a parent that still exists.
  object->MarkDestroyPending();
  object->TouchTree();
  while (!object->m_children.empty()) DestroyNow(object->m_children.back().get());
  // Separate passes, so that every component is marked before any handler runs, and the siblings
  // still exist while OnDisable and OnDestroy run.
  for (auto& c : object->m_components) c->MarkDestroyPending();
  for (auto& c : object->m_components) DeactivateComponent(c.get());
  for (auto& c : object->m_components)
    if (c->m_awoken) Guarded([&] { c->OnDestroy(); });
  while (!object->m_components.empty()) ReleaseComponent(object->m_components.back().get());
  if (GameObject* p = object->m_parent) {
    auto& ch = p->m_children;
    auto it = std::find_if(ch.begin(), ch.end(), [&](auto& q) { return q.get() == object; });
    if (it != ch.end()) ch.erase(it);
    p->TouchTree();
  } else if (Scene* s = object->m_scene) {
    // The scene hands back ownership of the root, and the reset deletes it.
    s->ReleaseRoot(object).reset();
  }
}

void Engine::ProcessDestroyQueue() {
  // A handler can get here again through a broadcast. Only the outermost call clears the flag, so
  // the outer drain stays protected.
  bool outer = !m_destroying;
  m_destroying = true;
  while (!m_destroyQueue.empty()) {
    // Handlers may queue more objects while this batch runs; the outer loop picks those up in its
    // next pass.
    auto queue = std::move(m_destroyQueue);
    m_destroyQueue.clear();
    for (auto& ref : queue) {
      Object* o = ref.get();
      // Already gone, for example as a child of an object destroyed earlier in the batch.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    }
  }
  if (outer) m_destroying = false;
}

void Engine::CompactComponents() {
  if (!m_componentsHaveHoles) return;
  std::erase(m_components, nullptr);
  // With [A, null, B] the erase moves B from slot 2 to slot 1, and its index has to follow.
  for (std::size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_loopIndex = i;
  m_componentsHaveHoles = false;
}

template <class Call>
void Engine::RunPhase(int phase, Call call) {
  PhaseList& list = m_phases[phase];
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << phase);
  // The count is fixed here, so a component added by a handler waits for the next run of the
  // phase. Access is by index because such an addition may reallocate the list.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Components live all over the heap; asking for one a few places ahead hides most of the wait.
    if (i + 8 < n) __builtin_prefetch(list.items[i + 8]);
    Component* c = list.items[i];
    if (!c) continue;
    if (c->runnable()) {
      Guarded([&] { call(c); });
      // The base handler marks itself unused on its first call: drop it from this list.
      if (c->m_loopState & bit) {
        list.items[i] = nullptr;
        list.holes = true;
      }
    }
  }
  if (list.holes) {
    // Compacted only after the walk, when no index into the old layout is in use.
    std::erase(list.items, nullptr);
    for (std::size_t i = 0; i < list.items.size(); ++i)
      list.items[i]->m_phaseIndex[phase] = static_cast<std::uint32_t>(i);
    list.holes = false;
  }
}

void Engine::RunStarts() {
  // Repeats until nothing is pending, so a component created inside a Start is started in the same
  // call.
  while (!m_pendingStart.empty()) {
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      // One disabled before its turn is dropped here and queued again when it is next enabled.
      if (!c || c->started() || !c->enableCalled() || c->destroyPending()) continue;
      c->SetLoopBit(Component::kStarted, true);
      Guarded([&] { c->Start(); });
    }
  }
}

void Engine::RunFixedSteps() {
  const double step = m_time.fixedDeltaTime;
  m_fixedAccumulator += m_time.deltaTime;
  // Cap the catch-up so one slow frame never spirals into ever slower frames.
  const int maxSteps = 10;
  int steps = 0;
  // The small tolerance keeps rounding error from delaying a step that is due. With a step of 0.02
  // and 0.05 accumulated, two steps run and 0.01 carries over to the next frame.
  while (m_fixedAccumulator + 1e-9 >= step && steps < maxSteps) {
    m_time.inFixedStep = true;
    m_time.fixedTime += step;
    RunPhase(2, [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([&](ISystem& s) { s.OnFixedStep(static_cast<float>(step)); });
    m_scheduler.ResumeAfterFixedStep();
    m_time.inFixedStep = false;
    m_fixedAccumulator -= step;
    ++steps;
  }
  // After a capped frame a backlog of more than one step is thrown away: from 0.5 accumulated at a
  // step of 0.02, ten steps use 0.2 and the other 0.3 is dropped.
  if (steps == maxSteps && m_fixedAccumulator > step) m_fixedAccumulator = 0.0;
}

void Engine::Frame(float unscaledDeltaTime) {
  Engine* saved = g_current;
  g_current = this;
  m_inFrame = true;

  m_time.unscaledDeltaTime = unscaledDeltaTime;
  m_time.unscaledTime += unscaledDeltaTime;
  // Capped first and scaled second, while the unscaled clock gets the full value. With a maximum
  // of 0.1 and a scale of 0.5, a frame of 0.3 advances game time by 0.05.
  m_time.deltaTime = std::min(unscaledDeltaTime, m_time.maximumDeltaTime) * m_time.timeScale;
  m_time.time += m_time.deltaTime;
  ++m_time.frameCount;

  ForEachSystem([](ISystem& s) { s.OnFrameBegin(); });
  RunStarts();
  RunFixedSteps();
  // Again, for components that the fixed steps created or enabled, so they start before their
  // first Update.
  RunStarts();

  RunPhase(0, [](Component* c) { c->Update(); });
  ForEachSystem([](ISystem& s) { s.OnUpdate(); });
  m_scheduler.ResumeInUpdate();
  RunPhase(1, [](Component* c) { c->LateUpdate(); });
  ForEachSystem([](ISystem& s) { s.OnLateUpdate(); });

  RunPhase(3, [](Component* c) { c->OnPreRender(); });
  ForEachSystem([](ISystem& s) { s.OnRender(); });
  RunPhase(4, [](Component* c) { c->OnPostRender(); });

  m_scheduler.ResumeAtEndOfFrame();
  ProcessDestroyQueue();
  m_scenes->Advance(m_time.frameCount);
  // A second drain for what the scene manager queued while advancing; compaction follows once both
  // are done.
  ProcessDestroyQueue();
  CompactComponents();
  ForEachSystem([](ISystem& s) { s.OnFrameEnd(); });

  m_inFrame = false;
  g_current = saved;
}

void Engine::RunFrames(int count, float frameTime) {
  for (int i = 0; i < count && !m_quitRequested; ++i) Frame(frameTime);
}

template <class Fn>
void Engine::Broadcast(Fn fn) {
  // Destruction asked for by a handler waits until every handler has run.
  bool wasInFrame = m_inFrame;
  m_inFrame = true;
  // Components added by a handler are not told. The size is checked again on every round because
  // the list could shrink below n.
  const std::size_t n = m_components.size();
  for (std::size_t i = 0; i < n && i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (c && c->m_awoken && !c->destroyPending()) Guarded([&] { fn(c); });
  }
  m_inFrame = wasInFrame;
  // Inside a frame or an outer broadcast the queue is left for that caller to drain.
  if (!m_inFrame) ProcessDestroyQueue();
}

void Engine::NotifyApplicationPause(bool paused) {
  Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationQuit() {
  Broadcast([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
