/*
 * Draws through Draw2D and straight through the backends, then reads single pixels back to check
 * orientation, tint, slicing, clipping, texture updates and text. Most tests share a fixture with
 * a 64x48 software surface that is already begun and cleared to black. The others use the null
 * backend, which records calls instead of pixels, and a window on SDL's video driver. Screen y
 * points down and texture y points up, so the texture's row 0 appears at the bottom of an image.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "engine/render/Draw2D.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

Color32 At(IRenderBackend& backend, int x, int y) {
  auto pixels = backend.ReadPixels(x, y, 1, 1);
  // A failed read gives a colour that no test expects, so it shows up as a mismatch.
  return pixels ? (*pixels)[0] : Color32{1, 2, 3, 4};
}

// A 4x4 texture whose quadrants differ, so orientation mistakes show: bottom-left red,
// bottom-right green, top-left blue, top-right white.
std::shared_ptr<Texture2D> Quadrants() {
  auto t = std::make_shared<Texture2D>(4, 4);
  // Point filtering keeps the quadrants' edges sharp; blended texels would spoil the exact colour
  // checks.
  t->filterMode = FilterMode::Point;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      Color32 c = y < 2 ? (x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255})
                        : (x < 2 ? Color32{0, 0, 255, 255} : Color32{255, 255, 255, 255});
      t->SetPixel32(x, y, c);
    }
  }
  // SetPixel32 alone doesn't reach the backend; the edits are taken over on Apply.
  t->Apply();
  return t;
}

class SoftwareDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = CreateSoftwareBackend(64, 48);
    // A fatal failure in SetUp skips the test body, so the tests can use backend without checking
    // it.
    ASSERT_NE(backend, nullptr);
    backend->BeginFrame();
    backend->Clear(Color::black());
  }
  std::unique_ptr<IRenderBackend> backend;
};

TEST_F(SoftwareDraw, ImagesKeepTheirOrientationOnScreen) {
  Draw2D draw(*backend, nullptr);
  auto tex = Quadrants();
  // Each texel covers 10x10 pixels and each quadrant 20x20, so the sampled points lie well inside
  // one colour.
  draw.DrawImage(*tex, Rect{0, 0, 40, 40});
  EXPECT_EQ(At(*backend, 5, 5), (Color32{0, 0, 255, 255}));      // top-left of the screen: the texture's top-left
  EXPECT_EQ(At(*backend, 35, 5), (Color32{255, 255, 255, 255}));  // top-right
  EXPECT_EQ(At(*backend, 5, 35), (Color32{255, 0, 0, 255}));      // bottom-left
  EXPECT_EQ(At(*backend, 35, 35), (Color32{0, 255, 0, 255}));     // bottom-right
  // x = 50 is past the image's right edge, so the background must show.
  EXPECT_EQ(At(*backend, 50, 5), (Color32{0, 0, 0, 255}));
}

TEST_F(SoftwareDraw, RotationFlipAndTint) {
  Draw2D draw(*backend, nullptr);
  auto tex = Quadrants();
  // A quarter turn counter-clockwise about the rect's centre puts the top-right quadrant top-left.
  draw.DrawImage(*tex, Rect{0, 0, 40, 40}, Color::white(), Affine2D::TRS({}, 90.0f, {1, 1}, {20, 20}));
  EXPECT_EQ(At(*backend, 5, 5), (Color32{255, 255, 255, 255}));
  // The same turn moves the blue top-left quadrant down to the bottom-left.
  EXPECT_EQ(At(*backend, 5, 35), (Color32{0, 0, 255, 255}));

  backend->Clear(Color::black());
  // The last argument mirrors the image left to right, which brings white to the top-left. The
  // tint multiplies each channel: blue times red leaves black, with alpha still 255.
  draw.DrawImage(*tex, Rect{0, 0, 40, 40}, Color(1, 0, 0, 1), {}, {}, BlendMode::Alpha, true);
  EXPECT_EQ(At(*backend, 5, 5), (Color32{255, 0, 0, 255}));   // white quadrant, tinted red
  EXPECT_EQ(At(*backend, 35, 5), (Color32{0, 0, 0, 255}));    // blue quadrant, tinted to black
}

TEST_F(SoftwareDraw, NineSliceKeepsCornersAndStretchesTheCentre) {
  Draw2D draw(*backend, nullptr);
  // 3x3 texture: distinct colour per cell, so every slice is recognisable.
  Texture2D t(3, 3);
  t.filterMode = FilterMode::Point;
  // Red tells the column and green the row: cell (0, 2) is {0, 200, 50}.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) t.SetPixel32(x, y, Color32{std::uint8_t(x * 100), std::uint8_t(y * 100), 50, 255});
  t.Apply();
  // The one-texel borders are drawn at scale 4, so they are 4 pixels wide and the centre stretches
  // over the remaining 52x32. Pixel 3 is therefore still corner and pixel 5 already edge.
  draw.DrawNineSlice(t, {}, SpriteBorder{1, 1, 1, 1}, Rect{0, 0, 60, 40}, Color::white(), {}, 4.0f);
  EXPECT_EQ(At(*backend, 1, 1), (Color32{0, 200, 50, 255}));     // top-left corner: texture (0, 2)
  EXPECT_EQ(At(*backend, 3, 1), (Color32{0, 200, 50, 255}));     // corner stays 4 pixels wide
  EXPECT_EQ(At(*backend, 5, 1), (Color32{100, 200, 50, 255}));   // top edge
  EXPECT_EQ(At(*backend, 30, 20), (Color32{100, 100, 50, 255})); // centre
  EXPECT_EQ(At(*backend, 58, 38), (Color32{200, 0, 50, 255}));   // bottom-right corner
}

TEST_F(SoftwareDraw, ClipRectsNestAndMeshesAndFillsDraw) {
  Draw2D draw(*backend, nullptr);
  draw.PushClipRect(Rect{0, 0, 32, 48});
  // Nested clips intersect: x 16 to 32 and y 0 to 24 remain. The three black samples below each
  // lie inside one of the two rects but not in both.
  draw.PushClipRect(Rect{16, 0, 48, 24});
  draw.FillRect(Rect{0, 0, 64, 48}, Color(0, 1, 0, 1));
  draw.PopClipRect();
  draw.PopClipRect();
  EXPECT_EQ(At(*backend, 20, 10), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(*backend, 10, 10), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(At(*backend, 40, 10), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(At(*backend, 20, 30), (Color32{0, 0, 0, 255}));

  Vertex2D tri[3] = {{{40, 30}, Color(0, 0, 1, 1), {}}, {{60, 30}, Color(0, 0, 1, 1), {}}, {{40, 46}, Color(0, 0, 1, 1), {}}};
  int idx[3] = {0, 1, 2};
  // The triangle lies to the right of the outer clip rect, so it appears only if both pops took
  // effect.
  draw.DrawMesh(tri, idx);
  EXPECT_EQ(At(*backend, 43, 33), (Color32{0, 0, 255, 255}));
  // Inside the triangle's bounding box but beyond its slanted side.
  EXPECT_EQ(At(*backend, 58, 44), (Color32{0, 0, 0, 255}));
}

// A tiled mesh's uv lands a hair outside [0, 1] at a tile's edge; the mesh must still draw.
TEST_F(SoftwareDraw, ATexturedMeshWithAUvAHairOutsideItsRangeStillDraws) {
  auto tex = Quadrants();
  int idx[6] = {0, 1, 2, 0, 2, 3};
  struct Case {
    int vertex;
    Vector2 uv;
  } cases[] = {{0, {-2e-6f, 0}}, {1, {1.0f + 2e-6f, 0}}, {2, {1, 1.0f + 2e-6f}}};
  // Each case pushes one coordinate of one corner 2e-6 out of range: u below 0, u above 1, then v
  // above 1.
  for (const Case& c : cases) {
    // Without this, the quad from the previous case would still be there and hide one that failed
    // to draw.
    backend->Clear(Color::black());
    // The corners start at the bottom-left of the screen, where y is 40 and v is 0, since the two
    // axes run opposite ways.
    Vertex2D quad[4] = {{{0, 40}, Color::white(), {0, 0}}, {{40, 40}, Color::white(), {1, 0}},
                        {{40, 0}, Color::white(), {1, 1}}, {{0, 0}, Color::white(), {0, 1}}};
    quad[c.vertex].uv = c.uv;
    backend->DrawTriangles(tex.get(), quad, idx, BlendMode::Alpha);
    EXPECT_EQ(At(*backend, 30, 5), (Color32{255, 255, 255, 255})) << c.vertex;  // the texture's top-right
    EXPECT_EQ(At(*backend, 5, 35), (Color32{255, 0, 0, 255})) << c.vertex;      // and its bottom-left
  }
}

TEST_F(SoftwareDraw, PixelEditsReachTheScreenOnApplyOnly) {
  Draw2D draw(*backend, nullptr);
  auto tex = Quadrants();
  // This first draw shows the original pixels, so the later checks can tell an old copy from an
  // updated one.
  draw.DrawImage(*tex, Rect{0, 0, 40, 40});
  EXPECT_EQ(At(*backend, 5, 35), (Color32{255, 0, 0, 255}));

  // Repaints just the red bottom-left quadrant in yellow.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) tex->SetPixel32(x, y, Color32{255, 255, 0, 255});
  draw.DrawImage(*tex, Rect{0, 0, 40, 40});
  EXPECT_EQ(At(*backend, 5, 35), (Color32{255, 0, 0, 255}));  // not applied yet: the old pixels
  tex->Apply();
  draw.DrawImage(*tex, Rect{0, 0, 40, 40});
  EXPECT_EQ(At(*backend, 5, 35), (Color32{255, 255, 0, 255}));
  EXPECT_EQ(At(*backend, 35, 5), (Color32{255, 255, 255, 255}));  // the rest is untouched

  // A texture that changes size gets a new copy on the backend.
  tex->Reinitialize(2, 2);
  tex->Fill(Color32{0, 255, 255, 255});
  tex->Apply();
  draw.DrawImage(*tex, Rect{0, 0, 40, 40});
  // This corner was green before, so cyan here shows that the new 2x2 contents are in use.
  EXPECT_EQ(At(*backend, 35, 35), (Color32{0, 255, 255, 255}));
}

TEST_F(SoftwareDraw, TexturesSurviveAResizeOfTheSurface) {
  Draw2D draw(*backend, nullptr);
  auto tex = Quadrants();
  draw.DrawImage(*tex, Rect{0, 0, 40, 40});
  ASSERT_TRUE(backend->Resize(80, 80));
  EXPECT_EQ(backend->width(), 80);
  backend->BeginFrame();
  // The sampled pixel (75, 75) lies outside the old 64x48 surface, and the texture was first drawn
  // before the resize, so both the new size and the texture's survival are tested.
  draw.DrawImage(*tex, Rect{40, 40, 40, 40});
  EXPECT_EQ(At(*backend, 75, 75), (Color32{0, 255, 0, 255}));
  // A size with a zero side is refused: Resize returns false, and the factory gives no backend at
  // all.
  EXPECT_FALSE(backend->Resize(0, 10));
  EXPECT_EQ(CreateSoftwareBackend(0, 10), nullptr);
}

TEST(NullBackend, RecordsWithoutPixels) {
  NullRenderBackend backend(320, 200);
  Draw2D draw(backend, nullptr);
  backend.BeginFrame();
  auto tex = Quadrants();
  draw.DrawImage(*tex, Rect{10, 10, 20, 20});
  draw.FillRect(Rect{0, 0, 5, 5}, Color::red());
  ASSERT_EQ(backend.calls().size(), 2u);
  EXPECT_EQ(backend.calls()[0].texture, tex.get());
  // Corner 2 is the bottom-right one: 10 + 20 on both axes.
  EXPECT_EQ(backend.calls()[0].quad.corners[2], (Vector2{30, 30}));
  // A plain fill is recorded without a texture.
  EXPECT_EQ(backend.calls()[1].texture, nullptr);
  EXPECT_FALSE(backend.ReadPixels(0, 0, 1, 1).has_value());
}

std::string FindFont() {
  // The variable counts only if its file exists; otherwise the default font is tried. An empty
  // result means that neither was found, and the text test is then skipped.
  if (const char* env = std::getenv("DR_TEST_FONT"); env && std::filesystem::exists(env)) return env;
  std::string assets = TextRenderer::DefaultFontPath(false);
  return std::filesystem::exists(assets) ? assets : std::string();
}

TEST_F(SoftwareDraw, TextRendersWhiteGlyphsTintedWhenDrawnAndIsCached) {
  std::string font = FindFont();
  if (font.empty()) GTEST_SKIP() << "no font in the assets (set DR_TEST_FONT to run this test)";
  TextRenderer text;
  text.SetFontPaths(font, font);
  TextStyle style;
  style.size = 20;
  auto a = text.Render("Hello", style);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width(), 20);
  // The same pointer must come back, not merely an equal picture.
  EXPECT_EQ(text.Render("Hello", style), a);  // cached
  style.bold = true;
  // Both font paths name the same file here, so the bold flag itself has to separate the two cache
  // entries.
  EXPECT_NE(text.Render("Hello", style), a);
  EXPECT_EQ(text.cacheSize(), 2u);

  // Wrapping makes the text taller and no wider than the wrap width.
  TextStyle wrapped;
  wrapped.size = 20;
  wrapped.wrapWidth = 60;
  auto lines = text.Render("one two three four", wrapped);
  ASSERT_NE(lines, nullptr);
  EXPECT_LE(lines->width(), 60);
  // At least two lines, with two pixels of tolerance.
  EXPECT_GE(lines->height(), 2 * text.LineHeight(wrapped) - 2);

  Draw2D draw(*backend, &text);
  TextStyle big;
  big.size = 40;
  big.bold = true;
  Vector2 size = draw.DrawText("III", big, Rect{0, 0, 64, 48}, Color(1, 0, 0, 1), TextAnchor::MiddleCenter);
  ASSERT_GT(size.x, 0.0f);
  int red = 0, other = 0;
  auto pixels = backend->ReadPixels(0, 0, 64, 48);
  ASSERT_TRUE(pixels);
  for (Color32 c : *pixels) {
    // Soft glyph edges over black give darker reds, which this doesn't count. They must still
    // carry no green or blue, so the second counter has to stay at zero.
    if (c.r > 200 && c.g == 0 && c.b == 0) ++red;
    if (c.g > 0 || c.b > 0) ++other;
  }
  EXPECT_GT(red, 30);
  EXPECT_EQ(other, 0);

  // Empty text gives no texture, so callers must be ready for null.
  EXPECT_EQ(text.Render("", style), nullptr);
  text.SetFontPaths("missing.ttf", "missing.ttf");
  // "x" was not rendered earlier, so the cache can't supply it and the missing font has to show.
  EXPECT_EQ(text.Render("x", TextStyle{}), nullptr);
}

// The window backend runs on SDL's dummy video driver here, so the window path is exercised
// on machines without a display.
TEST(WindowBackend, DrawsReadsBackAndPresentsOnTheDummyDriver) {
  const char* previous = SDL_getenv("SDL_VIDEODRIVER");
  // A driver that is already chosen in the environment is left alone.
  if (!previous) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  WindowOptions options;
  options.width = 64;
  options.height = 32;
  options.vsync = false;
  auto window = CreateWindowBackend(options);
  if (!window) GTEST_SKIP() << "no video driver could open a window";
  window->BeginFrame();
  EXPECT_EQ(window->width(), 64);
  EXPECT_EQ(window->height(), 32);
  window->Clear(Color(0, 1, 0, 1));
  Draw2D draw(*window, nullptr);
  draw.FillRect(Rect{0, 0, 8, 8}, Color(1, 0, 0, 1));
  EXPECT_EQ(At(*window, 2, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(*window, 20, 20), (Color32{0, 255, 0, 255}));
  window->Present();
  // Unlike the software surface, this window backend turns the resize down.
  EXPECT_FALSE(window->Resize(10, 10));
}

}  // namespace
}  // namespace engine
