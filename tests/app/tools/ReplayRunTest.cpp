// A race run at an uneven frame rate replays to the same times, to the bit, because its replay
// holds each frame's length and the runner feeds the same lengths back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TempFolder.h"
#include "race/records/FrameTicks.h"
#include "race/records/RaceRecorder.h"
#include "tools/HeadlessRace.h"
#include "tools/ReplayRun.h"

namespace {

using Records::FrameTicks;

tools::RaceResult Race(const test::TempFolder& tmp, const char* folder, std::vector<float> frameSeconds,
                       std::optional<Records::Replay> replay = std::nullopt) {
  tools::RaceOptions o;
  o.seed = 11;
  o.car = 1;
  o.map = "desert";
  o.dataDir = tmp / folder;
  o.frameSeconds = std::move(frameSeconds);
  o.replay = std::move(replay);
  return tools::RunRace(o);
}

void ExpectSameRace(const tools::RaceResult& a, const tools::RaceResult& b, const char* what) {
  EXPECT_EQ(a.playerTime, b.playerTime) << what;
  EXPECT_EQ(a.opponentTime, b.opponentTime) << what;
  EXPECT_EQ(a.playerMaxSpeed, b.playerMaxSpeed) << what;
  ASSERT_EQ(a.shifts.size(), b.shifts.size()) << what;
  for (std::size_t i = 0; i < a.shifts.size(); ++i) {
    EXPECT_EQ(a.shifts[i].time, b.shifts[i].time) << what << " shift " << i;
    EXPECT_EQ(a.shifts[i].rpm, b.shifts[i].rpm) << what << " shift " << i;
  }
}

TEST(ReplayRunTest, ARaceAtAnUnevenFrameRateReplaysToTheSameTimes) {
  struct Case {
    const char* what;
    std::vector<std::uint16_t> ticks;  // frame lengths in turn
  };
  const Case cases[] = {
      {"a stuttering 60 Hz display", {20, 20, 19, 21, 20, 40, 20, 13}},
      {"a 144 Hz display with a hitch", {8, 8, 9, 8, 8, 9, 8, 9, 8, 120}},
  };
  for (const Case& c : cases) {
    const test::TempFolder tmp("replay_uneven");
    std::vector<float> seconds;
    for (auto t : c.ticks) seconds.push_back(FrameTicks::Seconds(t));
    const tools::RaceResult played = Race(tmp, "a", seconds);
    ASSERT_TRUE(played.error.empty()) << c.what << ": " << played.error;
    ASSERT_GT(played.playerTime, 0.0f) << c.what;
    auto replay = tools::LoadReplay(tmp / "a" / "replays" / Records::RaceRecorder::kLastReplayFile);
    ASSERT_TRUE(replay.IsOk()) << c.what << ": " << replay.Error();
    // The race scene starts somewhere in the cycle: its frames are the cycle from there on.
    const auto& kept = replay.Value().frameTicks;
    ASSERT_GT(kept.size(), c.ticks.size()) << c.what;
    const std::size_t n = c.ticks.size();
    auto matchesFrom = [&](std::size_t offset) {
      for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i] != c.ticks[(offset + i) % n]) return false;
      return true;
    };
    std::size_t offset = 0;
    while (offset < n && !matchesFrom(offset)) ++offset;
    EXPECT_LT(offset, n) << c.what << ": the replay does not keep the frames' lengths";

    ExpectSameRace(played, Race(tmp, "b", {}, replay.Value()), c.what);
    // At a fixed 60 Hz the same inputs run another race: the frame lengths are what makes it exact.
    Records::Replay fixedRate = replay.Value();
    fixedRate.frameTicks.clear();
    const tools::RaceResult atSixty = Race(tmp, "c", {}, fixedRate);
    EXPECT_NE(atSixty.playerTime, played.playerTime) << c.what;
  }
}

}  // namespace
