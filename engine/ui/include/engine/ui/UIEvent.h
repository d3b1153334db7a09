#pragma once
// A widget callback list (a button's onClick, a slider's onValueChanged): plain listeners with the
// widget's arguments and no sender, built on the engine's multicast event so adding or removing a
// listener while it is raised behaves the same way.

#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = typename Event<std::tuple<Args...>>::Id;

  /// Returns an id for RemoveListener.
  Id AddListener(Listener listener) {
    return m_event.Subscribe(
        [l = std::move(listener)](Object*, const std::tuple<Args...>& args) { std::apply(l, args); });
  }
  void RemoveListener(Id id) { m_event.Unsubscribe(id); }
  void RemoveAllListeners() { m_event.Clear(); }
  std::size_t listenerCount() const { return m_event.subscriberCount(); }

  void Invoke(Args... args) const { m_event.Invoke(nullptr, std::tuple<Args...>(std::forward<Args>(args)...)); }

 private:
  Event<std::tuple<Args...>> m_event;
};

}  // namespace engine
