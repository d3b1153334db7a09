// The slip's marks are read off the trace: a mark's time lies between the two frames that straddle
// its distance, interpolated along the distance, and the trap speeds likewise.
#include <gtest/gtest.h>

#include <cmath>

#include "race/records/RaceTrace.h"
#include "race/records/TimeSlip.h"

namespace {

using Records::RaceTrace;
using Records::TimeSlip;

constexpr float kFrame = 1.0f / 60.0f;

// A car pulling `accel` m/s² from the line, one sample a frame until it has covered `length` m.
RaceTrace ConstantPull(float accel, float length) {
  RaceTrace trace;
  for (int i = 0;; ++i) {
    const float t = static_cast<float>(i) * kFrame;
    const float d = 0.5f * accel * t * t;
    trace.Add({t, d, accel * t * 3.6f, 3000.0f, 1});
    if (d >= length) break;
  }
  return trace;
}

TEST(TimeSlipTest, EachMarkFallsBetweenTheFramesThatStraddleIt) {
  const float accel = 6.0f, length = 1500.0f;
  const RaceTrace trace = ConstantPull(accel, length);
  const TimeSlip slip = TimeSlip::FromTrace(trace, length);
  ASSERT_EQ(slip.splits.size(), 6u);
  for (const auto& split : slip.splits) {
    ASSERT_TRUE(split.time) << split.mark.name;
    // Where the frames straddle the mark.
    const auto& s = trace.samples();
    std::size_t b = 0;
    while (s[b].distance < split.mark.distance) ++b;
    ASSERT_GT(b, 0u);
    EXPECT_GE(*split.time, s[b - 1].time) << split.mark.name;
    EXPECT_LE(*split.time, s[b].time) << split.mark.name;
    // Linear in distance between them: the exact time of the pull is within a frame's error.
    EXPECT_NEAR(*split.time, std::sqrt(2.0f * split.mark.distance / accel), 0.002f) << split.mark.name;
    EXPECT_EQ(split.speed.has_value(), split.mark.trap) << split.mark.name;
    if (split.speed) {
      EXPECT_GE(*split.speed, s[b - 1].speed);
      EXPECT_LE(*split.speed, s[b].speed);
    }
  }
  // The marks in strip order, the finish last.
  for (std::size_t i = 1; i < slip.splits.size(); ++i) EXPECT_GT(*slip.splits[i].time, *slip.splits[i - 1].time);
  EXPECT_EQ(slip.splits.back().mark.name, "finish");
  EXPECT_FLOAT_EQ(slip.Find("1/4")->mark.distance, 402.336f);
  EXPECT_FLOAT_EQ(slip.Find("60ft")->mark.distance, 18.288f);
}

TEST(TimeSlipTest, CrossingsAtTheEdgesOfTheTrace) {
  RaceTrace trace;
  trace.Add({0.0f, -2.0f, 0.0f, 1000.0f, 1});
  trace.Add({1.0f, 8.0f, 36.0f, 4000.0f, 1});
  trace.Add({2.0f, 28.0f, 72.0f, 6000.0f, 1});
  trace.Add({1.5f, 50.0f, 90.0f, 6000.0f, 1});  // out of clock order: ignored
  struct Case {
    float distance;
    bool reached;
    float time, speed;
  };
  const Case cases[] = {
      {-5.0f, true, 0.0f, 0.0f},   // behind the first frame: the first frame
      {-2.0f, true, 0.0f, 0.0f},   // on a frame: that frame
      {3.0f, true, 0.5f, 18.0f},   // halfway between two frames
      {28.0f, true, 2.0f, 72.0f},  // on the last frame
      {28.5f, false, 0.0f, 0.0f},  // never reached
  };
  for (const Case& c : cases) {
    auto at = trace.CrossingAt(c.distance);
    ASSERT_EQ(at.has_value(), c.reached) << c.distance;
    if (!at) continue;
    EXPECT_FLOAT_EQ(at->time, c.time) << c.distance;
    EXPECT_FLOAT_EQ(at->speed, c.speed) << c.distance;
  }
  EXPECT_EQ(trace.samples().size(), 3u);
  // A short race keeps only the marks before its finish; a car that never got far has no times.
  const TimeSlip shortRace = TimeSlip::FromTrace(trace, 100.0f);
  ASSERT_EQ(shortRace.splits.size(), 2u);
  EXPECT_EQ(shortRace.splits[0].mark.name, "60ft");
  EXPECT_FALSE(shortRace.splits[1].time);
  EXPECT_FALSE(shortRace.reaction);
}

TEST(TimeSlipTest, TheReactionIsTheFirstThrottleAfterTheStart) {
  RaceTrace trace;
  trace.MarkThrottle(0.25f);
  trace.MarkThrottle(0.5f);
  const TimeSlip slip = TimeSlip::FromTrace(trace, 1500.0f);
  ASSERT_TRUE(slip.reaction);
  EXPECT_FLOAT_EQ(*slip.reaction, 0.25f);
  // The printed rows and their labels line up one for one.
  auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  EXPECT_EQ(lines(slip.Values()), lines(TimeSlip::Labels(1500.0f)));
  EXPECT_EQ(slip.Values().substr(0, 5), "0.250");
}

}  // namespace
