// The coach shifts where the next gear's wheel torque overtakes the current one's, or at the rev
// limit when it never does, and charges each shift the time it pushed with the weaker gear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "race/records/RaceTrace.h"
#include "race/records/ShiftCoach.h"

namespace {

using Records::RaceTrace;
using Records::ShiftCoach;
using Quality = Vehicles::Car::CarDriverBehavior::GearShiftQuality;

constexpr float kMaxRpm = 7000.0f;

// Gears whose top speeds follow their ratios, as on a car: top speed × ratio is the same for all.
ShiftCoach::Gearing Gearing(std::function<float(float)> torque, std::vector<float> ratios) {
  ShiftCoach::Gearing g;
  g.torque = std::move(torque);
  g.maxRpm = kMaxRpm;
  g.ratios = ratios;
  for (float r : ratios) g.topSpeeds.push_back(300.0f / r);
  return g;
}

// Rises to its peak at half the rev limit, then falls to nothing at the limit.
float Peaky(float rpm) {
  const float x = rpm / kMaxRpm;
  return 400.0f * (x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x);
}

TEST(ShiftCoachTest, AFlatCurveShiftsAtTheLimiterAndAPeakyOneWhereTheGearsCross) {
  const std::vector<float> ratios{3.0f, 1.8f, 1.2f, 0.9f};
  const ShiftCoach flat(Gearing([](float) { return 300.0f; }, ratios));
  ASSERT_EQ(flat.bestRpms().size(), ratios.size() - 1);
  for (float rpm : flat.bestRpms()) EXPECT_FLOAT_EQ(rpm, kMaxRpm);
  EXPECT_FLOAT_EQ(flat.BestRpm(4), kMaxRpm);  // the top gear has nothing to shift to

  const ShiftCoach peaky(Gearing(Peaky, ratios));
  for (int g = 1; g < static_cast<int>(ratios.size()); ++g) {
    // Past the peak the curve falls as 2 - 2x; the next gear lands at x·k, k the ratio step, still
    // on the rise (2xk): the wheel torques 2xk·k and 2 - 2x meet at x = 1 / (1 + k²).
    const float k = ratios[static_cast<std::size_t>(g)] / ratios[static_cast<std::size_t>(g - 1)];
    const float expected = kMaxRpm / (1.0f + k * k);
    EXPECT_NEAR(peaky.BestRpm(g), expected, 1.0f) << "gear " << g;
    EXPECT_LT(peaky.BestRpm(g), kMaxRpm);
    // Right at the point the torques agree; a little before it the current gear is stronger.
    const float at = peaky.BestRpm(g) / kMaxRpm * (300.0f / ratios[static_cast<std::size_t>(g - 1)]);
    EXPECT_NEAR(peaky.WheelTorque(g, at), peaky.WheelTorque(g + 1, at), 2.0f);
    EXPECT_GT(peaky.WheelTorque(g, at * 0.97f), peaky.WheelTorque(g + 1, at * 0.97f));
  }
  // The wheel torque is the engine's times the ratio, and none on the limiter.
  EXPECT_FLOAT_EQ(peaky.WheelTorque(1, 50.0f), Peaky(kMaxRpm * 50.0f / 100.0f) * 3.0f);
  EXPECT_FLOAT_EQ(peaky.WheelTorque(1, 100.0f), 0.0f);
}

// A trace of one shift from first to second gear at `shiftSpeed` km/h, speed rising 1 km/h a frame.
RaceTrace OneShift(float shiftSpeed, float endSpeed) {
  RaceTrace trace;
  const float frame = 1.0f / 60.0f;
  float t = 0.0f;
  for (float v = 0.0f; v <= endSpeed; v += 1.0f, t += frame) trace.Add({t, 0.0f, v, 0.0f, v <= shiftSpeed ? 1 : 2});
  trace.AddShift({shiftSpeed / 60.0f, kMaxRpm * shiftSpeed / 100.0f, shiftSpeed, 2, Quality::Nice});
  return trace;
}

TEST(ShiftCoachTest, EachShiftIsChargedTheTimeItPushedWithTheWeakerGear) {
  const ShiftCoach coach(Gearing(Peaky, {3.0f, 1.5f}));
  const float bestSpeed = coach.BestRpm(1) / kMaxRpm * 100.0f;  // first gear tops out at 100 km/h
  struct Case {
    const char* what;
    float shiftSpeed;
    bool loses;
  };
  const Case cases[] = {
      {"at the coach's point", std::round(bestSpeed), false},
      {"early", bestSpeed - 20.0f, true},
      {"late", bestSpeed + 15.0f, true},
      {"on the limiter", 100.0f, true},
  };
  float lateLoss = 0.0f;
  for (const Case& c : cases) {
    const auto losses = coach.Losses(OneShift(c.shiftSpeed, 180.0f));
    ASSERT_EQ(losses.size(), 1u) << c.what;
    EXPECT_EQ(losses[0].fromGear, 1);
    EXPECT_FLOAT_EQ(losses[0].bestRpm, coach.BestRpm(1));
    if (c.loses) {
      EXPECT_GT(losses[0].lost, 0.02f) << c.what;
    } else {
      EXPECT_LT(losses[0].lost, 0.005f) << c.what;
    }
    // Never more than the frames spent between the two speeds.
    EXPECT_LE(losses[0].lost, std::fabs(c.shiftSpeed - bestSpeed) / 60.0f + 1.0f / 60.0f) << c.what;
    if (std::string(c.what) == "late") lateLoss = losses[0].lost;
  }
  // Staying in gear on to the limiter costs more than shifting a little late.
  EXPECT_GT(coach.Losses(OneShift(100.0f, 180.0f))[0].lost, lateLoss);
}

}  // namespace
