#pragma once
// Keeps a window's fixed frames on the clock. Each frame is due one frame length after the one
// before; a frame that starts more than a frame late runs undrawn, so the game's time keeps up
// with real time on a machine that draws slower than it plays (a networked race needs both
// phones' clocks to run together). Every `kMaxUndrawn`-th frame is drawn all the same, so the
// window never freezes, and a stall longer than `kMaxLag` (a scene load) is not made up.

namespace app {

class FramePacer {
 public:
  static constexpr int kMaxUndrawn = 60;  // the window shows a frame a second at the least
  static constexpr double kMaxLag = 0.25;  // seconds

  /// Frames of `frameSeconds`, the first due at `start` (seconds on any steady clock).
  FramePacer(double frameSeconds, double start) : m_frame(frameSeconds), m_due(start) {}

  /// Called as the next frame starts at `now`: whether it is to be drawn.
  bool StartFrame(double now);
  /// Seconds from `now` until the next frame is due; 0 when it is already due.
  double WaitBeforeNext(double now) const { return m_due > now ? m_due - now : 0.0; }

 private:
  double m_frame;
  double m_due;
  int m_undrawn = 0;
};

}  // namespace app
