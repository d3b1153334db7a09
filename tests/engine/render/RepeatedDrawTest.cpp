// The software backend's short cuts for draws repeated frame after frame (a kept stretch of a
// scaled picture, no blending for an opaque one): the pixels stay those of the first frame, and a
// picture changed between frames shows its change.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int kWidth = 64, kHeight = 48;
// Half see-through, so a draw that wrongly skips blending shows in the colour and the alpha.
const Color kBackground{0.8f, 0.1f, 0.2f, 0.5f};

// 8 x 8 texels of varied colours; `alpha` for every texel, or a ramp of alphas when unset.
std::shared_ptr<Texture2D> Picture(std::optional<std::uint8_t> alpha) {
  auto t = std::make_shared<Texture2D>(8, 8);
  std::vector<Color32> pixels;
  for (int i = 0; i < 64; ++i)
    pixels.push_back({std::uint8_t(i * 37), std::uint8_t(i * 11 + 40), std::uint8_t(255 - i * 3),
                      alpha ? *alpha : std::uint8_t(i * 4)});
  t->SetPixels32(pixels);
  t->Apply();
  return t;
}

struct Draw {
  const char* what;
  std::optional<std::uint8_t> alpha;
  Rect rect;
  Color tint;
  std::optional<Rect> clip;
};

// One frame of `d` over the background, read back whole.
std::vector<Color32> Frame(IRenderBackend& backend, const Texture2D& texture, const Draw& d) {
  backend.BeginFrame();
  backend.Clear(kBackground);
  backend.SetClipRect(d.clip);
  Draw2D(backend, nullptr).DrawImage(texture, d.rect, d.tint);
  return *backend.ReadPixels(0, 0, kWidth, kHeight);
}

const Draw kDraws[] = {
    {"opaque, stretched", 255, {3, 5, 40, 27}, Color::white(), std::nullopt},
    {"opaque, tinted, one to one", 255, {10, 10, 8, 8}, {0.7f, 0.5f, 0.9f, 1.0f}, std::nullopt},
    {"opaque, see-through tint", 255, {3, 5, 40, 27}, {1, 1, 1, 0.6f}, std::nullopt},
    {"alpha ramp, stretched and tinted", std::nullopt, {0, 0, 64, 48}, {0.9f, 0.8f, 0.3f, 0.9f}, std::nullopt},
    {"shrunk", std::nullopt, {20, 4, 7, 5}, Color::white(), std::nullopt},
    {"partly clipped", 255, {3, 5, 40, 27}, Color::white(), Rect{10, 10, 20, 20}},
    {"wholly inside the clip", std::nullopt, {12, 12, 16, 12}, Color::white(), Rect{10, 10, 30, 30}},
};

TEST(RepeatedDraw, LaterFramesShowTheFirstFramesPixels) {
  for (const Draw& d : kDraws) {
    auto backend = CreateSoftwareBackend(kWidth, kHeight);
    ASSERT_NE(backend, nullptr);
    auto picture = Picture(d.alpha);
    const std::vector<Color32> first = Frame(*backend, *picture, d);
    EXPECT_NE(first, Frame(*CreateSoftwareBackend(kWidth, kHeight), *Picture(0), d)) << d.what << ": nothing drawn";
    for (int frame = 2; frame <= 4; ++frame) EXPECT_EQ(Frame(*backend, *picture, d), first) << d.what << ", frame " << frame;
  }
}

TEST(RepeatedDraw, APictureChangedBetweenFramesShowsItsChange) {
  for (const Draw& d : kDraws) {
    auto backend = CreateSoftwareBackend(kWidth, kHeight);
    auto picture = Picture(d.alpha);
    for (int frame = 1; frame <= 3; ++frame) Frame(*backend, *picture, d);
    // A see-through block in a corner, then the whole picture another colour.
    const std::vector<Color32> clear(9, Color32{0, 0, 0, 0});
    picture->SetPixels32(0, 0, 3, 3, clear);
    picture->Apply();
    auto fresh = Picture(d.alpha);
    fresh->SetPixels32(0, 0, 3, 3, clear);
    fresh->Apply();
    EXPECT_EQ(Frame(*backend, *picture, d), Frame(*CreateSoftwareBackend(kWidth, kHeight), *fresh, d)) << d.what;
    picture->Fill({10, 250, 10, 255});
    picture->Apply();
    fresh->Fill({10, 250, 10, 255});
    fresh->Apply();
    EXPECT_EQ(Frame(*backend, *picture, d), Frame(*CreateSoftwareBackend(kWidth, kHeight), *fresh, d)) << d.what;
  }
}

// Blending an opaque texel changes nothing, so an opaque picture drawn without blending shows what
// the same picture with one texel short of opaque (blended all over) shows everywhere else.
TEST(RepeatedDraw, AnOpaquePictureLooksAsIfBlended) {
  const Draw d{"tinted, one to one", 255, {10, 10, 8, 8}, {0.7f, 0.5f, 0.9f, 1.0f}, std::nullopt};
  auto opaque = Picture(255);
  auto blended = Picture(255);
  blended->SetPixel32(7, 7, {1, 2, 3, 254});  // lands top right of the rect: screen 17, 10
  blended->Apply();
  auto backend = CreateSoftwareBackend(kWidth, kHeight);
  std::vector<Color32> a = Frame(*backend, *opaque, d), b = Frame(*backend, *blended, d);
  const std::size_t odd = std::size_t(10 * kWidth + 17);
  EXPECT_NE(a[odd], b[odd]);
  a[odd] = b[odd];
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace engine
