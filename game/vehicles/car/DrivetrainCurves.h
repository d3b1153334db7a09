#pragma once
// Curves shared by several drivetrain defaults.

#include "engine/core/AnimationCurve.h"

namespace Vehicles::Car {

/// Keys (0, 0) and (1, 0.5), each with in-tangent 1.0471976 and out-tangent -1.0471976 (the
/// default brake curve of an engine and the default boost curve of a turbo).
engine::AnimationCurve SlopedHalfCurve();

}  // namespace Vehicles::Car
