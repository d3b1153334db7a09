// One frame of a map (its terrain, scenery, sky and light) with a car and a moving race camera.
// "ours" runs the whole engine frame (the game's placing components, physics, the render
// system's collecting, sorting, culling and terrain meshes); "anchor" sends the same draws, as
// recorded from ours, straight to an identical offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <variant>
#include <vector>

#include "cameras/VehicleFollow.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderBackends.h"
#include "engine/setup/EngineSetup.h"
#include "modes/AppEngine.h"
#include "modes/MapPreviewOptions.h"
#include "race/MapPreviewController.h"
#include "race/SceneObjectsDestructor.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kRecordedFrames = 120;
constexpr float kFrame = 1.0f / 60.0f;

// The draws of one frame, as the backend received them.
struct QuadDraw {
  const engine::Texture2D* texture;
  engine::Quad quad;
  engine::BlendMode blend;
};
struct MeshDraw {
  const engine::Texture2D* texture;
  std::vector<engine::Vertex2D> vertices;
  std::vector<int> indices;
  engine::BlendMode blend;
};
using Draw = std::variant<engine::Color, QuadDraw, MeshDraw>;

// Passes every call on to a software surface and, while `recording`, keeps them.
class RecordingBackend : public engine::IRenderBackend {
 public:
  RecordingBackend() : m_inner(engine::CreateSoftwareBackend(kWidth, kHeight)) {}
  const char* name() const override { return "recording"; }
  int width() const override { return m_inner->width(); }
  int height() const override { return m_inner->height(); }
  void BeginFrame() override {
    m_inner->BeginFrame();
    if (recording) frames.emplace_back();
  }
  void Clear(const engine::Color& c) override {
    if (recording) frames.back().push_back(c);
    m_inner->Clear(c);
  }
  void DrawQuad(const engine::Texture2D* t, const engine::Quad& q, engine::BlendMode b) override {
    if (recording) frames.back().push_back(QuadDraw{t, q, b});
    m_inner->DrawQuad(t, q, b);
  }
  void DrawTriangles(const engine::Texture2D* t, std::span<const engine::Vertex2D> v, std::span<const int> i,
                     engine::BlendMode b) override {
    if (recording) frames.back().push_back(MeshDraw{t, {v.begin(), v.end()}, {i.begin(), i.end()}, b});
    m_inner->DrawTriangles(t, v, i, b);
  }
  void SetClipRect(const std::optional<engine::Rect>& r) override { m_inner->SetClipRect(r); }
  void Present() override { m_inner->Present(); }
  std::optional<std::vector<engine::Color32>> ReadPixels(int x, int y, int w, int h) override {
    return m_inner->ReadPixels(x, y, w, h);
  }
  bool Resize(int w, int h) override { return m_inner->Resize(w, h); }

  bool recording = false;
  std::vector<std::vector<Draw>> frames;

 private:
  std::unique_ptr<engine::IRenderBackend> m_inner;
};

engine::EngineSetup Setup(std::unique_ptr<RecordingBackend> backend) {
  engine::EngineSetup setup;
  setup.render = std::move(backend);
  setup.audio = engine::AudioChoice::Silent;
  setup.ui = true;
  return setup;
}

// The desert at noon with a car, the camera panning along the strip as the car is carried on.
struct World {
  RecordingBackend* backend;
  app::AppEngine app;
  engine::GameObject* car = nullptr;

  explicit World(std::unique_ptr<RecordingBackend> b) : backend(b.get()), app(Setup(std::move(b))) {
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
  World world(std::make_unique<RecordingBackend>());
  for (auto _ : state) world.Frame();
}

void RaceWorldFrameAnchor(benchmark::State& state) {
  World world(std::make_unique<RecordingBackend>());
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
    for (const Draw& d : world.backend->frames[frame]) {
      if (auto* c = std::get_if<engine::Color>(&d)) surface->Clear(*c);
      else if (auto* q = std::get_if<QuadDraw>(&d)) surface->DrawQuad(q->texture, q->quad, q->blend);
      else if (auto* m = std::get_if<MeshDraw>(&d)) surface->DrawTriangles(m->texture, m->vertices, m->indices, m->blend);
      ++draws;
    }
    surface->Present();
    frame = (frame + 1) % world.backend->frames.size();
  }
  state.counters["draws_per_frame"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(RaceWorldFrameOurs)->Name("RaceWorldFrame/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RaceWorldFrameAnchor)->Name("RaceWorldFrame/anchor")->Unit(benchmark::kMillisecond);
