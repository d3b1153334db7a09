// Where a stamp lands at the texture's edges, and the bytes its blend leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tuning/DecalStamp.h"

namespace {

using engine::Color;
using engine::Color32;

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

TEST(DecalClipTest, ADecalWiderThanTheTextureIsCutToIt) {
  const auto s = DecalStamp::Clip(0.5f, 0.5f, 4, 4, 10, 10);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->destX, 0);
  EXPECT_EQ(s->srcX, 3);
  EXPECT_EQ(s->width, 4);
}

struct BlendCase {
  const char* name;
  Color32 texture;
  Color32 decal;
  Color color;
  float intensity;
  Color32 expected;
};

class DecalBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(DecalBlendTest, LeavesTheseBytes) {
  const BlendCase& c = GetParam();
  std::vector<Color32> target{c.texture};
  const std::vector<Color32> decal{c.decal};
  DecalStamp::Blend(target, decal, c.color, c.intensity);
  EXPECT_EQ(target[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecalBlendTest,
    ::testing::Values(
        BlendCase{"FullIntensityTakesTheTintedDecal", {10, 20, 30, 255}, {200, 50, 70, 255}, Color::red(), 1.0f,
                  {200, 0, 0, 255}},
        // 127.5 is a half: it goes to the even 128.
        BlendCase{"HalfIntensityRoundsHalfToEven", {255, 255, 255, 255}, {255, 255, 255, 255}, Color::red(), 0.5f,
                  {255, 128, 128, 255}},
        BlendCase{"DecalAlphaWeighsTheStamp", {0, 0, 0, 255}, {255, 255, 255, 51}, Color::white(), 1.0f,
                  {51, 51, 51, 214}},
        BlendCase{"TransparentDecalPixelPaintsNothing", {10, 20, 30, 255}, {200, 50, 70, 0}, Color::red(), 1.0f,
                  {10, 20, 30, 255}},
        BlendCase{"TransparentPanelPixelIsNeverPainted", {10, 20, 30, 0}, {200, 50, 70, 255}, Color::red(), 1.0f,
                  {10, 20, 30, 0}},
        BlendCase{"IntensityAboveOneIsLimited", {0, 0, 0, 255}, {100, 100, 100, 255}, Color::white(), 3.0f,
                  {100, 100, 100, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ByteCase {
  const char* name;
  float value;
  std::uint8_t byte;
};

class DecalByteTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(DecalByteTest, RoundsHalvesToEven) { EXPECT_EQ(DecalStamp::ToByte(GetParam().value), GetParam().byte); }

// Each value times 255 is exactly the half named, in float arithmetic.
INSTANTIATE_TEST_SUITE_P(Cases, DecalByteTest,
                         ::testing::Values(ByteCase{"HalfUpToEven", 127.5f / 255.0f, 128},
                                           ByteCase{"HalfDownToEven", 126.5f / 255.0f, 126},
                                           ByteCase{"SmallHalf", 2.5f / 255.0f, 2},
                                           ByteCase{"TopHalf", 254.5f / 255.0f, 254},
                                           ByteCase{"BelowZero", -0.1f, 0}, ByteCase{"AboveOne", 1.2f, 255},
                                           ByteCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
