#pragma once

#include "engine/core/Vector2.h"

namespace engine {

/// One coordinate of a vector by axis index: 0 is x, 1 is y.
inline float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace engine
