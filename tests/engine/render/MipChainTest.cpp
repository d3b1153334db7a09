// Mip levels: sizes down to 1 x 1, averages taken in linear light and weighted by alpha, the
// level a draw picks for its on-screen scale, and a shrunken picture that stays clean on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/render/MipChain.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kNone{0, 0, 0, 0};

struct HalveCase {
  const char* what;
  int width, height;
  std::vector<Color32> pixels;
  Color32 expected;  // the first texel of level 1
};

class Halving : public ::testing::TestWithParam<HalveCase> {};

TEST_P(Halving, AveragesInLinearLightWeightedByAlpha) {
  const HalveCase& c = GetParam();
  const MipChain::Level level = MipChain::Halve(c.width, c.height, c.pixels);
  ASSERT_FALSE(level.pixels.empty());
  const Color32 got = level.pixels[0];
  EXPECT_NEAR(got.r, c.expected.r, 1) << c.what;
  EXPECT_NEAR(got.g, c.expected.g, 1) << c.what;
  EXPECT_NEAR(got.b, c.expected.b, 1) << c.what;
  EXPECT_NEAR(got.a, c.expected.a, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Halving,
    ::testing::Values(
        // Half the light of white is sRGB 188, not the 128 a plain byte average gives.
        HalveCase{"black and white", 2, 2, {kBlack, kWhite, kWhite, kBlack}, {188, 188, 188, 255}},
        // Transparent texels do not darken the red beside them; only coverage drops.
        HalveCase{"red beside nothing", 2, 2, {kRed, kNone, kRed, kNone}, {255, 0, 0, 128}},
        HalveCase{"nothing at all", 2, 2, {kNone, kNone, kNone, kNone}, kNone},
        // An odd last column joins the block before it instead of being dropped.
        HalveCase{"odd width", 3, 2, {kBlack, kBlack, kWhite, kBlack, kBlack, kWhite}, {155, 155, 155, 255}}));

TEST(MipChain, HalvesDownToOneTexelLikeTheTextureCountsLevels) {
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{256, 64}, Size{5, 3}, Size{1, 7}, Size{300, 1}}) {
    Texture2D texture(s.w, s.h);
    const MipChain& chain = texture.mipChain();
    ASSERT_EQ(chain.smallerLevels() + 1, texture.mipLevelCount()) << s.w << "x" << s.h;
    int w = s.w, h = s.h;
    for (int k = 1; k <= chain.smallerLevels(); ++k) {
      w = std::max(1, w / 2), h = std::max(1, h / 2);
      EXPECT_EQ(chain.level(k).width, w);
      EXPECT_EQ(chain.level(k).height, h);
      EXPECT_EQ(chain.level(k).pixels.size(), std::size_t(w) * std::size_t(h));
    }
    EXPECT_EQ(chain.level(chain.smallerLevels()).pixels.size(), 1u);
  }
  Texture2D point(64, 64);
  point.filterMode = FilterMode::Point;
  EXPECT_EQ(point.mipLevelCount(), 1);  // pixel art keeps its texels
}

TEST(MipChain, PicksTheSmallestLevelWithATexelPerPixel) {
  struct Case {
    float scale;
    int levels, expected;
  };
  for (const Case c : {Case{1.0f, 9, 0}, Case{3.0f, 9, 0}, Case{0.6f, 9, 0}, Case{0.5f, 9, 1}, Case{0.3f, 9, 1},
                       Case{0.25f, 9, 2}, Case{0.001f, 9, 8}, Case{0.1f, 1, 0}, Case{0.0f, 9, 0},
                       Case{std::nanf(""), 9, 0}})
    EXPECT_EQ(MipChain::LevelForScale(c.scale, c.levels), c.expected) << c.scale;
}

TEST(MipChain, AShrunkenStripedPictureShowsItsAverageNotItsStripes) {
  // One-texel black and white columns, drawn at an eighth of their size: without the smaller
  // levels every screen pixel lands on a stripe or between two and the picture shimmers.
  auto stripes = std::make_shared<Texture2D>(256, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) stripes->SetPixel32(x, y, x % 2 ? kWhite : kBlack);
  stripes->Apply();
  auto backend = CreateSoftwareBackend(64, 16);
  ASSERT_NE(backend, nullptr);
  Draw2D draw(*backend, nullptr);
  backend->Clear(Color(0, 0, 1, 1));
  draw.DrawImage(*stripes, Rect{0, 0, 32, 8});
  backend->Present();
  auto pixels = backend->ReadPixels(2, 2, 28, 4);
  ASSERT_TRUE(pixels);
  for (const Color32& p : *pixels) {
    ASSERT_NEAR(p.r, 188, 6);
    ASSERT_NEAR(p.b, 188, 6);
  }
}

}  // namespace
}  // namespace engine
