#pragma once
// A part that must not turn with its wheel, such as a brake calliper inside a rim graphic: after
// every frame's updates its world rotation is put back to none.

#include "engine/core/Component.h"

namespace Vehicles {

class BreakRotationController : public engine::Component {
 public:
  /// Runs after all updates of the frame, so the wheel has turned already.
  void LateUpdate() override;
};

}  // namespace Vehicles
