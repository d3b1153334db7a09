#pragma once

#include "engine/core/Component.h"

/// Keeps its object shown only when the race's drawn time is night (a lamp's glow); decided once,
/// when the object first runs, as the time of day does not change during a race.
class NightOnly : public engine::Component {
 public:
  void Start() override;
};
