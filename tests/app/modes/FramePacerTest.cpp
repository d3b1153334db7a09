// The window's fixed frames keep to the clock: on time every frame is drawn and the pacer waits
// out the rest of the frame; behind the clock frames run undrawn until caught up, yet never more
// than a few in a row, and a long stall is not made up.
#include <gtest/gtest.h>

#include <vector>

#include "modes/FramePacer.h"

namespace {

using app::FramePacer;

constexpr double kFrame = 1.0 / 60.0;

TEST(FramePacer, OnTimeEveryFrameIsDrawnAndTheRestOfTheFrameIsWaited) {
  FramePacer pacer(kFrame, 10.0);
  double now = 10.0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(pacer.StartFrame(now)) << i;
    const double spent = 0.004;
    EXPECT_NEAR(pacer.WaitBeforeNext(now + spent), kFrame - spent, 1e-9) << i;
    now += kFrame;
  }
}

// A machine that draws in 50 ms and plays a frame in 2 ms: the undrawn frames make up the time
// the drawn ones took, so after a second of frames the game is at most a frame behind the clock.
TEST(FramePacer, BehindTheClockFramesRunUndrawnUntilCaughtUp) {
  FramePacer pacer(kFrame, 0.0);
  double now = 0.0;
  std::vector<bool> drawn;
  for (int i = 0; i < 60; ++i) {
    drawn.push_back(pacer.StartFrame(now));
    now += drawn.back() ? 0.050 : 0.002;
    now += pacer.WaitBeforeNext(now);
  }
  EXPECT_LE(now, 60 * kFrame + kFrame + 0.050) << "the game fell behind the clock";
  int inARow = 0, most = 0, shown = 0;
  for (bool d : drawn) {
    inARow = d ? 0 : inARow + 1;
    most = std::max(most, inARow);
    shown += d;
  }
  EXPECT_LE(most, FramePacer::kMaxUndrawn);
  EXPECT_GT(shown, 6) << "the window still shows frames";
  EXPECT_LT(shown, 30) << "frames behind the clock were drawn";
}

TEST(FramePacer, ALongStallIsNotMadeUp) {
  FramePacer pacer(kFrame, 0.0);
  EXPECT_TRUE(pacer.StartFrame(0.0));
  double now = 3.0;  // a scene load
  int undrawn = 0;
  while (!pacer.StartFrame(now)) ++undrawn, now += 0.001;
  // Only the last quarter second of the stall is run undrawn, not three seconds of frames.
  EXPECT_LE(undrawn, FramePacer::kMaxUndrawn);
  int frames = 0;
  while (pacer.WaitBeforeNext(now) == 0.0 && frames < 1000) pacer.StartFrame(now), ++frames, now += 0.001;
  EXPECT_LE(frames + undrawn, int(FramePacer::kMaxLag / kFrame) + 2);
}

}  // namespace
