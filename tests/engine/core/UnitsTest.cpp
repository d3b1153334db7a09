// The named unit conversions: exact values both ways, and the same bits the bare factors gave.
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Units.h"

namespace {

using namespace engine::Units;

// Checks unit conversions against a table of known values, by going there and back, and by
// comparing float with double results. Each table row carries a function pointer with its input
// and expected output, and one parameterised test runs them all, so a new conversion needs only a
// new row.
struct Conversion {
  const char* name;
  // The float signature also selects the overload: DegreesToRadians exists for double as well.
  float (*convert)(float);
  float from;
  float to;
};

class UnitsTest : public testing::TestWithParam<Conversion> {};

TEST_P(UnitsTest, GivesTheExactValue) { EXPECT_FLOAT_EQ(GetParam().convert(GetParam().from), GetParam().to); }

// The row's name becomes the test's name, so it must be unique and made of letters and digits.
// Worked rows: 3000 rpm * 360 / 60 = 18000 degrees a second, and 10 m/s * 3.6 = 36 km/h.
INSTANTIATE_TEST_SUITE_P(
    Units, UnitsTest,
    testing::Values(Conversion{"HalfTurnToRadians", DegreesToRadians, 180.0f, engine::Mathf::PI},
                    Conversion{"QuarterTurnToDegrees", RadiansToDegrees, engine::Mathf::PI / 2.0f, 90.0f},
                    Conversion{"OneRpmIsSixDegreesPerSecond", RpmToDegreesPerSecond, 1.0f, 6.0f},
                    Conversion{"ThreeThousandRpm", RpmToDegreesPerSecond, 3000.0f, 18000.0f},
                    Conversion{"BackwardsJointToRpm", DegreesPerSecondToRpm, -3600.0f, -600.0f},
                    Conversion{"SixtyRpmIsOneTurnASecond", RpmToRevolutionsPerSecond, 60.0f, 1.0f},
                    Conversion{"TwoTurnsASecond", RevolutionsPerSecondToRpm, 2.0f, 120.0f},
                    Conversion{"TenMetresASecond", UnitsPerSecondToKmh, 10.0f, 36.0f},
                    Conversion{"NinetyKmh", KmhToUnitsPerSecond, 90.0f, 25.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitsTest, ConversionsComeBackWhereTheyStarted) {
  // Negative values stand for turning backwards, and zero must come back as zero. The comparison
  // allows a few units in the last place, since two float roundings lie between start and end.
  for (float v : {-7200.0f, -1.5f, 0.0f, 0.25f, 1000.0f, 9000.0f}) {
    EXPECT_FLOAT_EQ(DegreesPerSecondToRpm(RpmToDegreesPerSecond(v)), v) << v;
    EXPECT_FLOAT_EQ(RevolutionsPerSecondToRpm(RpmToRevolutionsPerSecond(v)), v) << v;
    EXPECT_FLOAT_EQ(KmhToUnitsPerSecond(UnitsPerSecondToKmh(v)), v) << v;
    EXPECT_FLOAT_EQ(RadiansToDegrees(DegreesToRadians(v)), v) << v;
  }
}

TEST(UnitsTest, WheelRpmGivesRoadSpeed) {
  // 1000 rpm of a 2 m wheel is 2000 m a minute, 120 km/h.
  EXPECT_FLOAT_EQ(WheelRpmToKmh(1000.0f, 2.0f), 120.0f);
  // The second argument is the distance covered in one turn, not a diameter; at standstill it has
  // no effect.
  EXPECT_FLOAT_EQ(WheelRpmToKmh(0.0f, 2.0f), 0.0f);
}

TEST(UnitsTest, DoubleDegreesKeepDoublePrecision) {
  EXPECT_DOUBLE_EQ(DegreesToRadians(180.0), 3.14159265358979323846);
  // If the double overload computed in float, both sides would be equal; differing values show
  // that the extra digits survive.
  EXPECT_NE(DegreesToRadians(1.0), static_cast<double>(DegreesToRadians(1.0f)));
}

}  // namespace
