#pragma once
// Multicast event with (sender, arguments) handlers. Handlers may subscribe or unsubscribe while
// the event is being raised; a handler removed during a raise is not called afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class Args>
class Event {
 public:
  using Handler = std::function<void(Object* sender, const Args& args)>;
  using Id = std::uint64_t;

  Id Subscribe(Handler handler) {
    Id id = ++m_nextId;
    m_handlers.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
    return id;
  }

  /// A scene object as the target is held by handle: once it is destroyed the handler does
  /// nothing, so a subscriber that forgot to unsubscribe is never called dangling.
  template <class C>
  Id Subscribe(C* target, void (C::*method)(Object*, const Args&)) {
    if constexpr (std::is_base_of_v<Object, C>) {
      return Subscribe([target = Ref<C>(target), method](Object* s, const Args& a) {
        if (C* t = target.get()) (t->*method)(s, a);
      });
    } else {
      return Subscribe([target, method](Object* s, const Args& a) { (target->*method)(s, a); });
    }
  }

  void Unsubscribe(Id id) {
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        m_handlers.erase(it);
        return;
      }
    }
  }

  void Invoke(Object* sender, const Args& args) const {
    auto snapshot = m_handlers;
    for (auto& e : snapshot)
      if (e->live) e->handler(sender, args);
  }

  bool hasSubscribers() const { return !m_handlers.empty(); }
  std::size_t subscriberCount() const { return m_handlers.size(); }
  void Clear() {
    for (auto& e : m_handlers) e->live = false;
    m_handlers.clear();
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> m_handlers;
  Id m_nextId = 0;
};

/// Arguments for events that carry none.
struct EventArgs {};

}  // namespace engine
