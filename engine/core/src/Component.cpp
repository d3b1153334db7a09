/*
 * Passes a component's enable switch, coroutines and delayed calls on to the current Engine and
 * its scheduler, with the component as their owner. A call by name works only after RegisterMethod
 * has stored a function under that name.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Without an owner only the flag changes, since activation reads the game object; the engine
  // looks at the flag when the component is attached and registered.
  if (!m_gameObject) return;
  Engine& e = Engine::Current();
  if (enabled)
    e.ActivateComponent(this);
  else
    e.DeactivateComponent(this);
}

void Component::Deserialize(const FieldReader&) {}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Current().scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) { Engine::Current().scheduler().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(this); }

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  // Registering a name again replaces its function, so a name has one entry at most.
  for (auto& [n, m] : m_methods)
    if (n == name) {
      m = std::move(method);
      return;
    }
  m_methods.emplace_back(std::move(name), std::move(method));
}

namespace {
const std::function<void()>* FindMethod(const std::vector<std::pair<std::string, std::function<void()>>>& methods,
                                        const std::string& name) {
  for (auto& [n, m] : methods)
    if (n == name) return &m;
  return nullptr;
}
}  // namespace

void Component::Invoke(const std::string& methodName, float delaySeconds) {
  InvokeRepeating(methodName, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatSeconds) {
  // The name is looked up when the call is scheduled, not when it falls due; an unknown name is
  // logged and nothing is scheduled.
  const auto* m = FindMethod(m_methods, methodName);
  if (!m) {
    Log::Error("Trying to Invoke method: " + methodName + " couldn't be called.");
    return;
  }
  Engine& e = Engine::Current();
  // The due time is absolute and on the scaled clock: at time 12 a delay of 1.5 gives 13.5, and a
  // time scale of 0 keeps it from coming nearer.
  e.scheduler().AddInvoke(this, methodName, *m, e.time().time + delaySeconds, repeatSeconds);
}

void Component::Invoke(std::function<void()> call, float delaySeconds) {
  Engine& e = Engine::Current();
  // Scheduled under an empty name, because a bare function has none to be looked up by.
  e.scheduler().AddInvoke(this, std::string(), std::move(call), e.time().time + delaySeconds, 0.0f);
}

void Component::CancelInvoke(const std::string& methodName) {
  Engine::Current().scheduler().CancelInvoke(this, &methodName);
}

void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvoke(this, nullptr); }

bool Component::IsInvoking(const std::string& methodName) const {
  return Engine::Current().scheduler().IsInvoking(this, methodName);
}

}  // namespace engine
