/*
 * Builds the half-height curve that Motor and Turbo both take as a default.
 */
#include "vehicles/car/DrivetrainCurves.h"

namespace Vehicles::Car {

engine::AnimationCurve SlopedHalfCurve() {
  constexpr float kIn = 1.0471976f;
  constexpr float kOut = -1.0471976f;
  return engine::AnimationCurve({{0.0f, 0.0f, kIn, kOut}, {1.0f, 0.5f, kIn, kOut}});
}

}  // namespace Vehicles::Car
