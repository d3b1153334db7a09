// A ghost retraces the kept run between its frames and is read back exactly as written; a damaged
// file is refused with a message.
#include <gtest/gtest.h>

#include <cmath>

#include "race/records/GhostRun.h"
#include "race/records/RaceTrace.h"

namespace {

using Records::GhostRun;

GhostRun KeptRun() {
  Records::RaceTrace trace;
  trace.Add({0.0f, -2.0f, 0.0f, 1000.0f, 1, 0.5f, 358.0f});
  trace.Add({1.0f, 8.0f, 36.0f, 4000.0f, 1, 0.7f, 2.0f});
  trace.Add({2.0f, 28.0f, 72.0f, 6000.0f, 2, 0.6f, 4.0f});
  return GhostRun::FromTrace(trace);
}

TEST(GhostRunTest, RetracesTheRunBetweenItsFrames) {
  const GhostRun run = KeptRun();
  struct Case {
    float time, distance, height, angle;
  };
  const Case cases[] = {
      {-1.0f, -2.0f, 0.5f, 358.0f},  // waits at the line before the start
      {0.5f, 3.0f, 0.6f, 360.0f},    // halfway, the turn the short way through 0°
      {1.5f, 18.0f, 0.65f, 3.0f},
      {9.0f, 28.0f, 0.6f, 4.0f},     // stays where the run ended
  };
  for (const Case& c : cases) {
    const auto pose = run.At(c.time);
    EXPECT_FLOAT_EQ(pose.distance, c.distance) << c.time;
    EXPECT_FLOAT_EQ(pose.height, c.height) << c.time;
    EXPECT_NEAR(std::remainder(pose.angle - c.angle, 360.0f), 0.0f, 1e-4f) << c.time;
  }
  EXPECT_FLOAT_EQ(GhostRun{}.At(3.0f).distance, 0.0f);
}

TEST(GhostRunTest, ReadsBackWhatItWroteAndRefusesADamagedFile) {
  const auto bytes = KeptRun().Encode();
  auto back = GhostRun::Decode(bytes);
  ASSERT_TRUE(back.IsOk()) << back.Error();
  EXPECT_EQ(back.Value(), KeptRun());
  GhostRun backwards = KeptRun();
  std::swap(backwards.poses[0], backwards.poses[2]);
  auto flipped = bytes;
  flipped[20] ^= 0x04;
  auto huge = bytes;
  huge[8] = 0xff;
  huge[9] = 0xff;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  const Case cases[] = {
      {"a replay", {'D', 'R', 'R', 'E', 'P', 'L', 'A', 'Y', 0, 0, 0, 0}, "not a ghost"},
      {"cut", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 5), "cut short"},
      {"flipped", flipped, "checksum"},
      {"too many frames", huge, "more than a race has"},
      {"out of order", backwards.Encode(), "not a place on the strip"},
  };
  for (const Case& c : cases) {
    auto r = GhostRun::Decode(c.bytes);
    ASSERT_FALSE(r.IsOk()) << c.what;
    EXPECT_NE(r.Error().find(c.says), std::string::npos) << c.what << ": " << r.Error();
  }
}

}  // namespace
