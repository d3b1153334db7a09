/*
 * Replays recorded inputs in order, then keeps repeating the last pedals.
 */
#include "vehicles/car/RecordedInput.h"

namespace Vehicles::Car {

DriverInput RecordedInput::Next(const CarDriverBehavior&) {
  if (m_next < m_frames.size()) return m_frames[m_next++];
  // An empty recording has no last frame to hold, so it gives default input.
  if (m_frames.empty()) return {};
  DriverInput held = m_frames.back();
  held.shiftUp = held.shiftDown = false;
  return held;
}

}  // namespace Vehicles::Car
