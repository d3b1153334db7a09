#pragma once
// The engine context: clocks, scenes, routines, resources, services and the frame loop. One
// engine is current at a time (the game's static facades reach it through Engine::Current());
// tests build their own with null backends.
//
// One frame, in order (systems in their LoopOrder slots within each phase):
//   systems' frame begin (the input's state, then the UI's pointer events)
//   starts of new components
//   fixed steps (each: components' FixedUpdate, systems' physics step, routines waiting for it)
//   starts of components added during the steps
//   Update, then routines and delayed calls
//   LateUpdate
//   OnPreRender, systems' render, OnPostRender
//   routines waiting for the end of the frame
//   destruction of objects marked for it, then pending scene loads

#include <any>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/LoopOrder.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Object;

/// A module's hook into the frame loop (physics world, renderer, audio mixer, input...).
class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual void OnFrameBegin() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  TimeState& time() { return m_time; }
  /// Seconds of game time not yet run as fixed steps; a replay sets it back to what its race had.
  double fixedStepCarry() const { return m_fixedAccumulator; }
  void SetFixedStepCarry(double seconds) { m_fixedAccumulator = seconds; }
  SceneManager& scenes() { return *m_scenes; }
  Scheduler& scheduler() { return m_scheduler; }
  Resources& resources() { return m_resources; }

  /// The one way to install a system: the engine keeps it as its service of type T (found again
  /// with FindService<T>) and runs it in `slot` of every phase. A system of type T installed
  /// before leaves the loop and is released.
  template <class T>
  T& InstallSystem(std::shared_ptr<T> system, LoopSlot slot) {
    if (T* old = FindService<T>()) RemoveSystem(old);
    T& ref = *system;
    SetService<T>(std::move(system));
    AddSystem(&ref, slot);
    return ref;
  }
  /// Runs a system the caller owns in `slot` (tests' and tools' hooks); the engine does not own it.
  /// Two systems in one engine slot other than Tools is a mistake and is logged.
  void AddSystem(ISystem* system, LoopSlot slot);
  void RemoveSystem(ISystem* system);

  /// Services reached through the context (preference store, data folder, renderer...).
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    m_services[std::type_index(typeid(T))] = std::move(service);
  }
  /// The service of type T, or null; the engine owns it.
  template <class T>
  T* FindService() const {
    auto it = m_services.find(std::type_index(typeid(T)));
    if (it == m_services.end()) return nullptr;
    return std::any_cast<std::shared_ptr<T>>(it->second).get();
  }

  /// Runs one whole frame of `unscaledDeltaTime` seconds.
  void Frame(float unscaledDeltaTime);
  /// Runs frames of a fixed length: the headless driver.
  void RunFrames(int count, float frameTime = 1.0f / 60.0f);
  bool inFrame() const { return m_inFrame; }

  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();
  void RequestQuit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  /// Objects built from data call Awake/OnEnable only once the whole tree is built.
  void BeginDeferActivation() { ++m_deferActivation; }
  void EndDeferActivation();

  // Used by GameObject and Component.
  void RegisterComponent(Component* c);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void QueueDestroy(Object* object);
  /// Destroys a whole object tree at once (scene unloads).
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : m_components)
      if (auto* t = dynamic_cast<T*>(c); t && !t->destroyPending() && (includeInactive || t->gameObject().activeInHierarchy()))
        return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : m_components)
      if (auto* t = dynamic_cast<T*>(c); t && !t->destroyPending() && (includeInactive || t->gameObject().activeInHierarchy()))
        out.push_back(t);
    return out;
  }
  std::size_t componentCount() const { return m_components.size(); }

 private:
  struct PhaseList {
    std::vector<Component*> items;
    bool holes = false;
  };
  template <class Call>
  void RunPhase(int phase, Call call);
  void RunStarts();
  void RunFixedSteps();
  void ProcessDestroyQueue();
  void ReleaseComponent(Component* c);
  template <class Fn>
  void Broadcast(Fn fn);
  void CompactComponents();
  template <class Fn>
  void ForEachSystem(Fn fn);

  TimeState m_time;
  std::unique_ptr<SceneManager> m_scenes;
  Scheduler m_scheduler;
  Resources m_resources;
  std::vector<std::pair<LoopSlot, ISystem*>> m_systems;
  std::unordered_map<std::type_index, std::any> m_services;

  std::vector<Component*> m_components;
  PhaseList m_phases[5];  // one list per handler kind, so the loop only visits what overrides it
  std::vector<Ref<Component>> m_pendingStart;
  std::vector<Ref<Object>> m_destroyQueue;
  std::vector<Ref<Component>> m_deferred;
  int m_deferActivation = 0;
  double m_fixedAccumulator = 0.0;
  bool m_inFrame = false;
  bool m_destroying = false;
  int m_activationDepth = 0;  // Awake/OnEnable/OnDisable running: destruction waits for the frame's end
  bool m_quitRequested = false;
  bool m_componentsHaveHoles = false;
  Engine* m_previous = nullptr;
};

}  // namespace engine

#include "engine/core/Component.h"
