#pragma once
// Behaviour attached to a game object. The engine calls the handlers below at fixed moments of
// the frame (see Engine::Frame); override the ones a component needs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
class FieldReader;
class Transform;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const { return m_gameObject->transform(); }
  const std::string& tag() const { return m_gameObject->tag(); }

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const { return m_enabled && m_gameObject->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const { return m_gameObject->GetComponent<T>(); }
  template <class T>
  std::vector<T*> GetComponents() const { return m_gameObject->GetComponents<T>(); }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }

  // Routines (see Routine.h); they stop when this component is destroyed or its object deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Delayed calls on the game clock. A named call needs the method registered first.
  void RegisterMethod(std::string name, std::function<void()> method);
  void Invoke(const std::string& methodName, float delaySeconds);
  void InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatSeconds);
  void Invoke(std::function<void()> call, float delaySeconds);
  void CancelInvoke(const std::string& methodName);
  void CancelInvoke();
  bool IsInvoking(const std::string& methodName) const;

  /// Reads designer fields from template data; unknown or malformed fields are logged and skipped.
  virtual void Deserialize(const FieldReader& reader);

  // Handlers. Each default marks itself unused so the loop stops calling it.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() { m_loopState |= kUpdate; }
  virtual void LateUpdate() { m_loopState |= kLateUpdate; }
  virtual void FixedUpdate() { m_loopState |= kFixedUpdate; }
  virtual void OnPreRender() { m_loopState |= kPreRender; }
  virtual void OnPostRender() { m_loopState |= kPostRender; }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class ObjectBuilder;

  // Loop phases; bit (1 << phase) of m_loopState marks a handler the component does not override.
  enum : std::uint8_t {
    kUpdate = 1,
    kLateUpdate = 2,
    kFixedUpdate = 4,
    kPreRender = 8,
    kPostRender = 16,
  };
  static constexpr int kPhaseCount = 5;

  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  // In Object::m_loopState, next to the virtual table pointer, for the frame loop.
  static constexpr std::uint8_t kEnableCalled = 32;
  static constexpr std::uint8_t kStarted = 64;
  bool enableCalled() const { return m_loopState & kEnableCalled; }
  bool started() const { return m_loopState & kStarted; }
  bool runnable() const { return (m_loopState & (kEnableCalled | kStarted)) == (kEnableCalled | kStarted); }
  void SetLoopBit(std::uint8_t bit, bool on) { m_loopState = on ? (m_loopState | bit) : (m_loopState & ~bit); }
  std::size_t m_loopIndex = 0;
  std::uint32_t m_phaseIndex[kPhaseCount] = {};
  std::vector<std::pair<std::string, std::function<void()>>> m_methods;
};

}  // namespace engine
