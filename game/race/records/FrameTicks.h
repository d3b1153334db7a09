#pragma once
// Frame lengths as the game uses them: whole ticks of 1/1200 s, so a replay can hold each frame's
// length exactly and feed the same lengths back. 1/60 s, 1/120 s and 1/30 s are whole ticks.

#include <cstdint>

namespace Records {

class FrameTicks {
 public:
  static constexpr double kPerSecond = 1200.0;
  /// Longest frame a replay holds, a quarter of a second, as the window loop clamps it.
  static constexpr std::uint16_t kMax = 300;

  /// Seconds of a frame `ticks` long (1..kMax), as handed to the engine.
  static float Seconds(std::uint16_t ticks) { return static_cast<float>(ticks) / static_cast<float>(kPerSecond); }
  /// The nearest whole ticks to `seconds` (1..kMax); for lengths already whole ticks, exact.
  static std::uint16_t Of(float seconds);

  /// The next frame's ticks for a measured `seconds`; what rounding drops is carried to the next
  /// frame so the game's clock does not drift from the wall clock.
  std::uint16_t Next(double seconds);

 private:
  double m_carry = 0.0;
};

}  // namespace Records
