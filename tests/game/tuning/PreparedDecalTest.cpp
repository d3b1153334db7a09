// The bytes a prepared decal's blend leaves, and the byte rounding of painted colours.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "tuning/PreparedDecal.h"

namespace {

using engine::Color;
using engine::Color32;

// Pins the exact bytes that painting leaves. One table sends a 1 x 1 decal through Prepare, which
// takes the picture, tint and intensity, and then BlendRow, which mixes it into a row of panel
// pixels. The other calls ToByte alone, for the rounding of a single channel.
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
  // The case's pixel in the middle of a row of three, beside two that must stay as they are.
  const Color32 neighbour{1, 2, 3, 4};
  std::vector<Color32> target{neighbour, c.texture, neighbour};
  const std::vector<Color32> decal{c.decal};
  PreparedDecal prepared;
  prepared.Prepare(decal, 1, 1, c.color, c.intensity);
  // Only the middle pixel is handed over, so a write past the span's length would show in a
  // neighbour.
  prepared.BlendRow(std::span<Color32>(target).subspan(1, 1), 0, 0);
  EXPECT_EQ(target, (std::vector<Color32>{neighbour, c.expected, neighbour}));
}

// The mixing weight is decal alpha times intensity, and alpha is mixed like the colours: with
// decal alpha 51 the weight is 0.2, so white over black gives 51 and alpha gives 0.8 * 255 + 0.2 *
// 51 = 214.2, stored as 214. Limiting comes after the mix: a red of 4 at half intensity over 0 is
// 2 and saturates to 255, where limiting it first would give 128.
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
                  {100, 100, 100, 255}},
        BlendCase{"ColourBeyondOneSaturates", {0, 0, 0, 255}, {255, 255, 255, 255}, {4.0f, -2.0f, 1e30f, 1.0f},
                  0.5f, {255, 0, 255, 255}},
        BlendCase{"IntensityNotANumberPaintsNothing", {10, 20, 30, 255}, {255, 255, 255, 255}, Color::red(),
                  std::numeric_limits<float>::quiet_NaN(), {10, 20, 30, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// `value` is a channel on the 0 to 1 scale and `byte` the stored result. Values outside the scale
// go to the nearer end and not-a-number to 0, since converting either straight to an integer type
// has no defined result in C++.
struct ByteCase {
  const char* name;
  float value;
  std::uint8_t byte;
};

class DecalByteTest : public ::testing::TestWithParam<ByteCase> {};

// The halves lie on both sides of an even number: 126.5 goes down to 126 and 127.5 up to 128, so
// plain rounding up of halves would fail the first.
TEST_P(DecalByteTest, RoundsHalvesToEven) { EXPECT_EQ(PreparedDecal::ToByte(GetParam().value), GetParam().byte); }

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
