/*
 * Makes an offscreen backend, builds the game on it, runs the frames and saves the picture. Exit
 * code 1 means the surface or the file failed, 2 that the preparation or the scene did.
 */
#include "modes/ScreenshotMode.h"

#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "modes/AppEngine.h"

namespace app {

int RunScreenshot(const std::string& file, const std::string& scene, int frames, int width, int height,
                  const std::filesystem::path& dataDir, std::ostream& err,
                  const std::function<bool(std::ostream&)>& prepare) {
  auto backend = engine::CreateSoftwareBackend(width, height);
  if (!backend) {
    err << "dragrace: cannot make an offscreen surface of " << width << "x" << height << "\n";
    return 1;
  }
  engine::EngineSetup setup;
  setup.render = std::move(backend);
  setup.audio = engine::AudioChoice::Silent;
  setup.ui = true;
  setup.store = StoreFor(dataDir, engine::StoreChoice::InMemory);
  setup.dataDir = dataDir;
  AppEngine app(std::move(setup));
  // Comes after the engine is built, since checks such as ResolveMapName need a current one.
  if (prepare && !prepare(err)) return 2;
  if (!app.LoadScene(scene, err)) return 2;
  // The step is fixed, so 120 frames are two seconds of game time however long drawing takes.
  app.engine().RunFrames(frames, 1.0f / 60.0f);
  if (!app.engine().FindService<engine::RenderSystem>()->SaveScreenshot(file)) {
    err << "dragrace: cannot write the screenshot " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
