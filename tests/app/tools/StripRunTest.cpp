// The shipped cars on the drag strip: nice shifts beat bad ones, upgrades make a car quicker,
// every stock car covers the distance in a believable time, and a recorded run replays exactly.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "tools/StripRun.h"
#include "vehicles/car/InputRecorder.h"
#include "vehicles/car/RecordedInput.h"

namespace {

tools::StripResult Strip(int car, tools::ShiftRule rule, std::array<int, 5> levels = {}) {
  tools::StripOptions o;
  o.car = car;
  o.rule = rule;
  o.levels = levels;
  return tools::RunStrip(o, nullptr);
}

TEST(StripRunTest, NiceShiftsBeatBadShiftsClearly) {
  auto nice = Strip(0, tools::ShiftRule::Nice);
  auto bad = Strip(0, tools::ShiftRule::Bad);
  ASSERT_TRUE(nice.error.empty()) << nice.error;
  ASSERT_GT(nice.timeTo1500, 0.0f);
  ASSERT_GT(bad.timeTo1500, 0.0f);
  EXPECT_LT(nice.timeTo1500, bad.timeTo1500 - 2.0f);
  ASSERT_FALSE(nice.shifts.empty());
  for (const auto& s : nice.shifts) EXPECT_EQ(s.quality, "nice") << s.gear;
  for (const auto& s : bad.shifts) EXPECT_EQ(s.quality, "bad") << s.gear;
}

TEST(StripRunTest, UpgradesMakeTheCarQuicker) {
  auto stock = Strip(1, tools::ShiftRule::Nice);
  auto tuned = Strip(1, tools::ShiftRule::Nice, {4, 4, 4, 4, 4});
  ASSERT_GT(tuned.timeTo1500, 0.0f);
  EXPECT_LT(tuned.timeTo1500, stock.timeTo1500 - 2.0f);
  EXPECT_GT(tuned.topSpeed, stock.topSpeed);
}

TEST(StripRunTest, StockCarsTakeBetweenTwentyAndFiftySeconds) {
  for (int car = 0; car < 6; ++car) {
    auto r = Strip(car, tools::ShiftRule::Nice);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_GT(r.timeTo1500, 20.0f) << r.car;
    EXPECT_LT(r.timeTo1500, 50.0f) << r.car;
  }
}

// A good launch keeps the engine in its power band while the clutch slips and the tyres spin;
// every car passes 30 km/h within a second and a half, the super car within 0.8 s, and each car
// of the garage (cheapest first) is away sooner and down the quarter mile quicker than the one
// before it.
TEST(StripRunTest, LaunchesHoldTheRevsAndGetAwayInTheGaragesOrder) {
  tools::StripResult previous;
  for (int car = 0; car < 6; ++car) {
    auto r = Strip(car, tools::ShiftRule::Nice);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_GE(r.launchRpm, 0.4f) << r.car;
    ASSERT_GT(r.timeTo30, 0.0f) << r.car;
    EXPECT_LE(r.timeTo30, 1.5f) << r.car;
    ASSERT_GT(r.timeToQuarterMile, 0.0f) << r.car;
    if (r.car == "super") {
      EXPECT_LE(r.timeTo30, 0.8f);
    }
    if (car > 0) {
      EXPECT_LT(r.timeTo30, previous.timeTo30) << r.car << " after " << previous.car;
      EXPECT_LT(r.timeToQuarterMile, previous.timeToQuarterMile) << r.car << " after " << previous.car;
    }
    previous = r;
  }
}

TEST(StripRunTest, UnknownCarIsAClearError) {
  auto r = Strip(99, tools::ShiftRule::Nice);
  EXPECT_NE(r.error.find("there is no car 99"), std::string::npos);
}

TEST(StripRunTest, ARecordedRunReplaysTheSameRunExactly) {
  using namespace Vehicles::Car;
  const auto seed = engine::Random::state();  // the engine's idle noise draws from it
  std::shared_ptr<InputRecorder> recorder;
  tools::StripOptions live;
  live.car = 2;
  live.pilot = [&](const Autopilot::Plan& plan) {
    recorder = std::make_shared<InputRecorder>(std::make_shared<Autopilot>(plan));
    return recorder;
  };
  engine::Random::SetState(seed);
  const auto recorded = tools::RunStrip(live, nullptr);
  ASSERT_TRUE(recorder);
  ASSERT_FALSE(recorded.shifts.empty());

  tools::StripOptions replay;
  replay.car = live.car;
  replay.rule = tools::ShiftRule::Bad;  // ignored: the recording drives, not the rule
  replay.pilot = [&](const Autopilot::Plan&) { return std::make_shared<RecordedInput>(recorder->frames()); };
  engine::Random::SetState(seed);
  const auto replayed = tools::RunStrip(replay, nullptr);
  EXPECT_EQ(tools::ToJson(replayed), tools::ToJson(recorded));
}

}  // namespace
