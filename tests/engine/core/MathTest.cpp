// Numeric helpers: curves, rounding, number formats, rotations, random state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(CurveTest, ValuesAtKeysBetweenKeysAndOutside) {
  // The default engine torque curve: (0, 0.1), (0.4, 0.8), (0.8, 1), (1, 0.6), flat tangents.
  auto c = AnimationCurve::Flat({{0.0f, 0.1f}, {0.4f, 0.8f}, {0.8f, 1.0f}, {1.0f, 0.6f}});
  EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 0.8f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 0.6f);
  // Outside the keys the curve holds its first or last value instead of extrapolating.
  EXPECT_FLOAT_EQ(c.Evaluate(-3.0f), 0.1f);
  EXPECT_FLOAT_EQ(c.Evaluate(7.0f), 0.6f);
  // Halfway between flat keys the Hermite basis gives the mean.
  EXPECT_NEAR(c.Evaluate(0.2f), 0.45f, 1e-6f);
  // With tangents: (0, 0) out 1.0471976 and (1, 0.5) in -1.0471976.
  AnimationCurve t({{0, 0, 0, 1.0471976f}, {1, 0.5f, -1.0471976f, 0}});
  // At the midpoint the Hermite weights are 0.5 for each value, +0.125 for the outgoing and -0.125
  // for the incoming tangent. The incoming one is negative, so both tangents add: 0.25 + 0.1309 +
  // 0.1309 = 0.5118.
  EXPECT_NEAR(t.Evaluate(0.5f), 0.5f * 0.5f + 0.125f * 1.0471976f + 0.125f * 1.0471976f, 1e-5f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(CurveTest, ReadsBothKeyFormsAndRejectsJunk) {
  AnimationCurve c;
  // A key is either a [time, value] pair or an object with named fields. They are given out of
  // order here, so the key at time 0 has to move to the front.
  EXPECT_TRUE(c.FromJson(nlohmann::json::parse(R"({"keys": [[1, 2], {"time": 0, "value": 1, "outTangent": 0.5}]})")));
  ASSERT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f);  // sorted
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 0.5f);
  EXPECT_FALSE(c.FromJson(nlohmann::json::parse(R"([[1, "x"]])")));
  EXPECT_FALSE(c.FromJson(nlohmann::json::parse(R"([[1, 2, 3]])")));
  // A refused read leaves the curve empty; the two keys read earlier are not kept.
  EXPECT_EQ(c.length(), 0);
}

TEST(MathfTest, LerpClampAndRoundHalfToEven) {
  // The factor is limited to 0..1, so 1.5 gives the end value 4 rather than 5.
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
  struct Case {
    float in;
    int out;
  };
  // Exact halves go to the even neighbour: 1.5 and 2.5 both give 2, and -0.5 gives 0. Other values
  // go to the nearest integer.
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{19.5f, 20},
                 Case{55.5f, 56}, Case{2.51f, 3}, Case{-2.49f, -2}})
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(NumberFormatTest, PatternsUsedByTheGame) {
  struct Case {
    double value;
    const char* pattern;
    const char* out;
  };
  // The separators, grouping first and decimal second, are shared by all formatting, so the test
  // sets them before use and puts these back at the end.
  NumberFormat::SetSeparators(",", ".");
  // Each 0 in a pattern forces a digit, so 3.5 becomes 03.50. Halves round up here, 2.5 to 3,
  // unlike RoundToInt. Rounding comes before grouping, so 999999.5 gains a digit and a second
  // separator.
  for (Case c : {Case{1234567, "###,###,##0", "1,234,567"}, Case{0, "###,###,##0", "0"},
                 Case{700, "###,##0", "700"}, Case{46000, "#,##0", "46,000"}, Case{-2500, "#,###,##0", "-2,500"},
                 Case{3.5, "00.00", "03.50"}, Case{12.345, "00.00", "12.35"}, Case{123.456, "00.00", "123.46"},
                 Case{7.6, "##0", "8"}, Case{0.4, "0", "0"}, Case{2.5, "0", "3"}, Case{999999.5, "#,##0", "1,000,000"}})
    EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.out) << c.pattern << " " << c.value;
  NumberFormat::SetSeparators(".", ",");
  EXPECT_EQ(NumberFormat::Format(1234567.0, "###,###,##0"), "1.234.567");
  EXPECT_EQ(NumberFormat::Format(3.5, "00.00"), "03,50");
  NumberFormat::SetSeparators(",", ".");
}

TEST(QuaternionTest, EulerRoundTripAndRotation) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  Vector3 e = q.eulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  // A quarter turn about z takes the x axis onto the y axis.
  Vector3 r = Quaternion::Euler(0, 0, 90) * Vector3::right();
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  // Angles are reported from 0 upwards, so -30 comes back as 330.
  EXPECT_NEAR(Quaternion::Euler(0, 0, -30).eulerAngles().z, 330, 1e-3);
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
  // Sending a point through the matrix and then its inverse must return it, which covers
  // translation, rotation and scale together.
  Vector3 p = m.inverse().MultiplyPoint(m.MultiplyPoint({0.3f, -4, 2}));
  EXPECT_NEAR(p.x, 0.3f, 1e-4);
  EXPECT_NEAR(p.y, -4, 1e-4);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Quaternion::Euler(0, 0, 45) * Vector3::forward()), 0, 1e-3);
}

TEST(RandomTest, StateCanBeSavedAndRestoredAndRangesHold) {
  Random::InitState(42);
  // Saved before the first draw, so restoring it must replay the same float and then the same
  // integer. The draws are repeated in the same order, since each one advances the state.
  auto saved = Random::state();
  float a = Random::Range(0.0f, 1.0f);
  int b = Random::Range(0, 10);
  Random::SetState(saved);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
  EXPECT_EQ(Random::Range(0, 10), b);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(-2.0f, 3.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 3.0f);
    // The integer range leaves out its upper bound, giving 3 to 6, while the float range above may
    // reach its own.
    int n = Random::Range(3, 7);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 7);
  }
  // With equal bounds there is nothing to choose from, and the bound itself is returned.
  EXPECT_EQ(Random::Range(5, 5), 5);
}
