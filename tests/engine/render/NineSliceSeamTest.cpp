// Nine-slice images on the software surface at phone sizes: with the canvas scaled to the
// screen, slice edges fall between pixels, and no row or column between two slices may stay
// uncovered (a seam shows the background through the image).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Draw2D.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr Color32 kPanel{200, 60, 30, 255};

struct ScreenSize {
  int width, height;
};

class NineSliceSeams : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(NineSliceSeams, CoverEveryPixelInside) {
  const ScreenSize size = GetParam();
  auto backend = CreateSoftwareBackend(size.width, size.height);
  ASSERT_NE(backend, nullptr);
  auto texture = std::make_shared<Texture2D>(24, 24);
  texture->Fill(kPanel);
  texture->Apply();
  Draw2D draw(*backend, nullptr);
  backend->Clear(Color::black());

  // A canvas laid out for 720 rows, scaled to the screen's height, as the UI draws it.
  const float scale = float(size.height) / 720.0f;
  const Affine2D canvas = Affine2D::Translate({0.37f, 0.61f}) * Affine2D::Scale({scale, scale});
  std::vector<Rect> rects;
  for (int i = 0; i < 9; ++i)
    rects.push_back(Rect{13.37f + 71.3f * float(i), 21.71f + 66.9f * float(i), 60.55f + 7.31f * float(i), 33.3f + 5.13f * float(i)});
  for (const Rect& r : rects) draw.DrawNineSlice(*texture, texture->rect(), SpriteBorder{8, 8, 8, 8}, r, Color::white(), canvas, 0.7f);
  backend->Present();

  int checked = 0;
  for (const Rect& r : rects) {
    // The rect on screen, one pixel in from each side; those off a narrow screen are left out.
    const Vector2 a = canvas.Apply({r.x, r.y}), b = canvas.Apply({r.xMax(), r.yMax()});
    const int x0 = int(std::ceil(a.x)) + 1, y0 = int(std::ceil(a.y)) + 1;
    const int x1 = int(std::floor(b.x)) - 1, y1 = int(std::floor(b.y)) - 1;
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    if (x1 > size.width || y1 > size.height) continue;
    ++checked;
    auto pixels = backend->ReadPixels(x0, y0, x1 - x0, y1 - y0);
    ASSERT_TRUE(pixels);
    int uncovered = 0;
    for (const Color32& p : *pixels) uncovered += std::abs(p.r - kPanel.r) > 2 || std::abs(p.g - kPanel.g) > 2;
    EXPECT_EQ(uncovered, 0) << "image at " << x0 << "," << y0 << " on " << size.width << "x" << size.height;
  }
  EXPECT_GE(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, NineSliceSeams,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{2400, 1080}, ScreenSize{2436, 1125},
                                           ScreenSize{1024, 768}, ScreenSize{390, 844}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace engine
