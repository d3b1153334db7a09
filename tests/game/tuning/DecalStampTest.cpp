// Where a stamp lands at the texture's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "tuning/DecalStamp.h"

namespace {

// The position is a fraction of the texture's size, and no value means that nothing lands on it. A
// stamp lists destination x and y, source x and y, then width and height.
struct ClipCase {
  const char* name;
  float u, v;
  std::optional<DecalStamp> expected;
};

class DecalClipTest : public ::testing::TestWithParam<ClipCase> {};

// A 5 x 5 decal on a 100 x 100 texture.
TEST_P(DecalClipTest, CutsTheDecalAtTheEdges) {
  const ClipCase& c = GetParam();
  EXPECT_EQ(DecalStamp::Clip(c.u, c.v, 100, 100, 5, 5), c.expected);
}

// At the left edge three source columns are cut: writing starts at 0, reading at 3, and 2 columns
// remain. At the right edge 98 + 2 ends exactly at 100. NaN and 1e30 have no int value, so they
// must give no stamp.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecalClipTest,
    ::testing::Values(ClipCase{"Centre", 0.5f, 0.5f, DecalStamp{47, 47, 0, 0, 5, 5}},
                      ClipCase{"LeftEdge", 0.0f, 0.5f, DecalStamp{0, 47, 3, 0, 2, 5}},
                      ClipCase{"RightEdge", 1.0f, 0.5f, DecalStamp{98, 47, 0, 0, 2, 5}},
                      ClipCase{"BottomEdge", 0.5f, 0.0f, DecalStamp{47, 0, 0, 3, 5, 2}},
                      ClipCase{"TopRightCorner", 1.0f, 1.0f, DecalStamp{98, 98, 0, 0, 2, 2}},
                      ClipCase{"FarLeft", -0.2f, 0.5f, std::nullopt},
                      ClipCase{"FarAbove", 0.5f, 1.2f, std::nullopt},
                      ClipCase{"JustOutsideLeft", -0.05f, 0.5f, std::nullopt},
                      ClipCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.5f, std::nullopt},
                      ClipCase{"Huge", 1e30f, 0.5f, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The centre is 2 and half the decal is 5, so it starts at -3. Three columns are cut on the left,
// 4 fit, and 3 are cut on the right.
TEST(DecalClipTest, ADecalWiderThanTheTextureIsCutToIt) {
  const auto s = DecalStamp::Clip(0.5f, 0.5f, 4, 4, 10, 10);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->destX, 0);
  EXPECT_EQ(s->srcX, 3);
  EXPECT_EQ(s->width, 4);
}

}  // namespace
