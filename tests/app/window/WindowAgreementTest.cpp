// A screenshot speaks for the window: one scene drawn by the window backend (an invisible
// window on SDL's offscreen driver, with whatever renderer SDL picks there) and by the software
// surface agree pixel for pixel within a small per-channel tolerance, at several sizes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "modes/AppEngine.h"

// Mesa's GL driver, loaded by the offscreen window, keeps allocations it frees only when it is
// unloaded after the leak check has run; nothing of ours is left to check in this binary.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

struct Shot {
  std::string renderer;
  std::vector<engine::Color32> pixels;
};

// The scene after `frames` fixed frames, drawn once more without presenting and read back.
std::optional<Shot> Render(std::unique_ptr<engine::IRenderBackend> backend, const std::string& scene, int frames) {
  if (!backend) return std::nullopt;
  engine::EngineSetup setup;
  setup.render = std::move(backend);
  setup.ui = true;
  setup.store = engine::StoreChoice::InMemory;
  app::AppEngine app(std::move(setup));
  std::ostringstream err;
  if (!app.LoadScene(scene, err)) return std::nullopt;
  app.engine().RunFrames(1, 1.0f / 60.0f);
  // Emitters seed their randomness from their objects' ids, which differ between two runs in
  // one process; their particles would differ whatever the renderers do.
  for (auto* particles : app.engine().FindObjectsOfType<engine::ParticleSystem>()) particles->gameObject().SetActive(false);
  app.engine().RunFrames(frames, 1.0f / 60.0f);
  auto* render = app.engine().FindService<engine::RenderSystem>();
  render->RenderFrame();
  auto& b = render->backend();
  auto pixels = b.ReadPixels(0, 0, b.width(), b.height());
  if (!pixels) return std::nullopt;
  return Shot{b.name(), std::move(*pixels)};
}

struct Case {
  const char* scene;
  int width, height;
};

class WindowAgreement : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_InitSubSystem(SDL_INIT_VIDEO);  // held over the suite, so each window needs no restart
  }
  static void TearDownTestSuite() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
};

TEST_P(WindowAgreement, WithinASmallToleranceOnAlmostEveryPixel) {
  const Case& c = GetParam();
  engine::WindowOptions options;
  options.width = c.width;
  options.height = c.height;
  options.resizable = false;
  options.vsync = false;
  auto window = Render(engine::CreateWindowBackend(options), c.scene, 20);
  if (!window) GTEST_SKIP() << "no window can be opened here, even offscreen";
  auto screenshot = Render(engine::CreateSoftwareBackend(c.width, c.height), c.scene, 20);
  ASSERT_TRUE(screenshot);
  ASSERT_EQ(window->pixels.size(), screenshot->pixels.size()) << "the window did not open at the asked size";

  // Filtering differs by a level or two between renderers; rotated outlines by a pixel's
  // coverage. Anything else (a missing, moved or differently scaled picture) moves many pixels.
  constexpr int kTolerance = 24;
  std::size_t off = 0;
  for (std::size_t i = 0; i < window->pixels.size(); ++i) {
    const engine::Color32 a = window->pixels[i], b = screenshot->pixels[i];
    off += std::abs(a.r - b.r) > kTolerance || std::abs(a.g - b.g) > kTolerance || std::abs(a.b - b.b) > kTolerance;
  }
  const double share = double(off) / double(window->pixels.size());
  EXPECT_LT(share, 0.004) << off << " of " << window->pixels.size() << " pixels differ between the " << window->renderer
                          << " window and the screenshot";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowAgreement,
                         ::testing::Values(Case{"ui_demo", 1280, 720}, Case{"ui_demo", 2400, 1080},
                                           Case{"ui_demo", 390, 844}, Case{"ui_demo", 1024, 768}),
                         [](const auto& info) {
                           return std::string(info.param.scene) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
