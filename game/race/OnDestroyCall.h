#pragma once

#include <functional>

#include "engine/core/Component.h"

/// Calls a handler with its object when the object is removed.
class OnDestroyCall : public engine::Component {
 public:
  using MethodToCall = std::function<void(engine::GameObject&)>;

  /// May be empty: nothing is called.
  MethodToCall onDestroyCall;

  void OnDestroy() override;
};
