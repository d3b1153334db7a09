#include "modes/ScreenshotMode.h"

#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "modes/AppEngine.h"

namespace app {

int RunScreenshot(const std::string& file, const std::string& scene, int frames, int width, int height,
                  std::ostream& err, const std::function<bool(std::ostream&)>& prepare) {
  if (frames < 1 || frames > 100000) {
    err << "dragrace: --frames must be between 1 and 100000, not " << frames << "\n";
    return 2;
  }
  if (width < 1 || height < 1 || width > engine::Texture2D::kMaxSize || height > engine::Texture2D::kMaxSize) {
    err << "dragrace: the screenshot size " << width << "x" << height << " is outside 1.."
        << engine::Texture2D::kMaxSize << "\n";
    return 2;
  }
  auto backend = engine::CreateSoftwareBackend(width, height);
  if (!backend) {
    err << "dragrace: cannot make an offscreen surface of " << width << "x" << height << "\n";
    return 1;
  }
  AppEngine app(std::move(backend), false);
  if (prepare && !prepare(err)) return 2;
  if (!app.LoadScene(scene, err)) return 2;
  app.engine().RunFrames(frames, 1.0f / 60.0f);
  if (!app.engine().FindService<engine::RenderSystem>()->SaveScreenshot(file)) {
    err << "dragrace: cannot write the screenshot " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
