#pragma once
// A component of which the game uses one copy: the first active one found among the loaded
// scene objects, held until it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace GameSettings {

template <class T>
class ComponentSingleton : public engine::Component {
 public:
  /// The held component, searched for when none is held or the held one is gone; nullptr when
  /// no active component of type T exists.
  static T* instance() {
    T* held = s_instance.get();
    if (!held || held->destroyPending()) {
      engine::Engine* e = engine::Engine::TryCurrent();
      held = e ? e->FindObjectOfType<T>() : nullptr;
      s_instance = held;
    }
    return held;
  }

 private:
  static inline engine::Ref<T> s_instance;
};

}  // namespace GameSettings
