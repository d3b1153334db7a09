// Meshes on the offscreen surface: a tiled mesh's uv a rounding error outside 0..1 still draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/RenderBackends.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(SdlRenderBackend, AMeshWithUvsJustOutsideTheTextureStillDraws) {
  auto white = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white->SetPixel32(x, y, Color32{255, 255, 255, 255});
  white->Apply();
  struct Case {
    const char* what;
    float lo, hi;  // the uv range of the square
  } cases[] = {{"inside", 0.0f, 1.0f}, {"a hair below 0", -1e-6f, 1.0f}, {"a hair above 1", 0.0f, 1.0f + 1e-6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto backend = CreateSoftwareBackend(8, 8);
    ASSERT_NE(backend, nullptr);
    backend->BeginFrame();
    // Black gives a lost triangle away: a pixel nothing was drawn over keeps r 0 and fails the
    // check for 255.
    backend->Clear(Color(0, 0, 0, 1));
    const Color w = Color::white();
    const std::vector<Vertex2D> square = {
        {{0, 8}, w, {c.lo, c.lo}}, {{8, 8}, w, {c.hi, c.lo}}, {{8, 0}, w, {c.hi, c.hi}}, {{0, 0}, w, {c.lo, c.hi}}};
    // The two triangles share the diagonal from (0, 8) to (8, 0) and together cover the whole 8 x
    // 8 surface.
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    backend->DrawTriangles(white.get(), square, indices, BlendMode::Alpha);
    backend->Present();
    // The block spans pixels 2..5 on both axes, so it lies across the diagonal and checks both
    // triangles while keeping clear of the surface's outer edges.
    auto pixels = backend->ReadPixels(2, 2, 4, 4);
    ASSERT_TRUE(pixels);
    for (const Color32& p : *pixels) ASSERT_EQ(p.r, 255);
  }
}

}  // namespace
}  // namespace engine
