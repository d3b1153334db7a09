#include "race/records/FrameTicks.h"

#include <algorithm>
#include <cmath>

namespace Records {

namespace {
std::uint16_t Clamped(double ticks) {
  if (!std::isfinite(ticks)) return 1;
  return static_cast<std::uint16_t>(std::clamp(std::lround(ticks), 1L, static_cast<long>(FrameTicks::kMax)));
}
}  // namespace

std::uint16_t FrameTicks::Of(float seconds) { return Clamped(static_cast<double>(seconds) * kPerSecond); }

std::uint16_t FrameTicks::Next(double seconds) {
  const double wanted = seconds * kPerSecond + m_carry;
  const std::uint16_t ticks = Clamped(wanted);
  // Only what rounding dropped is carried, not a hitch the clamp cut off.
  m_carry = std::clamp(wanted - ticks, -0.5, 0.5);
  return ticks;
}

}  // namespace Records
