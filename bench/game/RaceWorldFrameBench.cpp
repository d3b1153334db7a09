// One frame of a map (its terrain, scenery, sky and light) with a car and a moving race camera.
// "ours" runs the whole engine frame (the game's placing components, physics, the render
// system's collecting, sorting, culling and terrain meshes); "anchor" sends the same draws, as
// recorded from ours, straight to an identical offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "cameras/VehicleFollow.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackends.h"
#include "engine/setup/EngineSetup.h"
#include "modes/AppEngine.h"
#include "modes/MapPreviewOptions.h"
#include "race/MapPreviewController.h"
#include "race/SceneObjectsDestructor.h"
#include "RecordingBackend.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kRecordedFrames = 120;
constexpr float kFrame = 1.0f / 60.0f;

using bench::RecordingBackend;

// The desert at noon with a car, the camera panning along the strip as the car is carried on.
struct World {
  RecordingBackend* backend;
  app::AppEngine app;
  engine::GameObject* car = nullptr;

  explicit World(std::unique_ptr<RecordingBackend> b) : backend(b.get()), app(bench::RecordingSetup(std::move(b))) {
    std::ostringstream err;
    MapPreviewController::ShowNext("desert", 0.52f);
    app.LoadScene(app::kMapPreviewScene, err);
    app.engine().RunFrames(60, kFrame);
    auto* follow = engine::Camera::main()->GetComponent<Cameras::VehicleFollow>();
    car = follow && follow->target() ? &follow->target()->gameObject() : nullptr;
  }

  void Frame() {
    // Carried on at 24 units per second, so the camera pans and new scenery comes into view.
    if (car) car->transform().Translate({0.4f, 0.0f, 0.0f});
    app.engine().Frame(kFrame);
  }
};

void RaceWorldFrameOurs(benchmark::State& state) {
  World world(std::make_unique<RecordingBackend>(kWidth, kHeight));
  for (auto _ : state) world.Frame();
}

void RaceWorldFrameAnchor(benchmark::State& state) {
  World world(std::make_unique<RecordingBackend>(kWidth, kHeight));
  // The recorded draws hold the pictures by plain pointer, so nothing may be removed while they
  // are kept; what the zone removes has left the view and draws nothing, so the draws are the same.
  for (auto* zone : world.app.engine().FindObjectsOfType<SceneObjectsDestructor>()) zone->SetEnabled(false);
  world.backend->recording = true;
  for (int i = 0; i < kRecordedFrames; ++i) world.Frame();
  world.backend->recording = false;
  auto surface = engine::CreateSoftwareBackend(kWidth, kHeight);
  std::size_t frame = 0, draws = 0;
  for (auto _ : state) {
    surface->BeginFrame();
    RecordingBackend::Replay(world.backend->frames[frame], *surface);
    draws += world.backend->frames[frame].size();
    surface->Present();
    frame = (frame + 1) % world.backend->frames.size();
  }
  state.counters["draws_per_frame"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(RaceWorldFrameOurs)->Name("RaceWorldFrame/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RaceWorldFrameAnchor)->Name("RaceWorldFrame/anchor")->Unit(benchmark::kMillisecond);
