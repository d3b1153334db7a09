/*
 * Holds the shift event as a function-local static, built on first call.
 */
#include "cameras/PlayerGearShifts.h"

namespace Cameras {

engine::Event<int>& PlayerGearShifts() {
  static engine::Event<int> event;
  return event;
}

}  // namespace Cameras
