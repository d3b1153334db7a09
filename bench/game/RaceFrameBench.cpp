// One frame of the race scene mid-race (both cars on the map's world, the scenery, the HUD) drawn
// into the software surface at 1280x720. "ours" is the render system's whole frame: collecting,
// sorting, culling, the terrain meshes, the UI's canvases. "anchor" issues the same draws, as
// recorded from ours, straight to SDL's software renderer. Each reports the median and the 99th
// percentile of its frames in milliseconds.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <variant>
#include <vector>

#include "RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/setup/EngineSetup.h"
#include "modes/AppEngine.h"
#include "race/CarController.h"
#include "race/GameplayManager.h"
#include "render/SdlTexture.h"
#include "settings/MainSettings.h"

namespace {

using bench::RecordingBackend;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// Game seconds after the start at which the frame is taken: both cars under way, the HUD live.
constexpr float kIntoTheRace = 3.0f;

// The race scene, raced to a few seconds after the start and held there.
struct Race {
  RecordingBackend* backend;
  app::AppEngine app;
  engine::RenderSystem* render = nullptr;

  explicit Race(std::unique_ptr<RecordingBackend> b) : backend(b.get()), app(bench::RecordingSetup(std::move(b))) {
    std::ostringstream err;
    engine::Random::InitState(1);
    app.LoadScene("scene_01", err);
    engine::Engine& e = app.engine();
    render = e.FindService<engine::RenderSystem>();
    render->SetDrawsEachFrame(false);
    e.Frame(kFrame);
    for (int i = 0; i < 3600 && !GameplayManager::introDone; ++i) e.Frame(kFrame);
    if (auto* manager = GameplayManager::singleton) {
      manager->SetBet(GameSettings::MainSettings::gameplay().betIncreaseStep);
      if (manager->carController) manager->carController->AccelerationPedal(true);
    }
    for (int i = 0; i < 3600 && !GameplayManager::raceStarted; ++i) e.Frame(kFrame);
    e.RunFrames(static_cast<int>(kIntoTheRace / kFrame), kFrame);
  }

  bool ready() const { return GameplayManager::raceStarted; }
};

// Times each iteration of `frame` and reports the median and 99th percentile in ms.
template <class F>
void TimeFrames(benchmark::State& state, F frame) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size())))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}

void RaceFrameOurs(benchmark::State& state) {
  Race race(std::make_unique<RecordingBackend>(kWidth, kHeight));
  if (!race.ready()) {
    state.SkipWithError("the race did not start");
    return;
  }
  // The first frame decodes and composes the pictures; the anchor's recorded frame did that too.
  race.render->RenderFrame();
  TimeFrames(state, [&] {
    race.render->RenderFrame();
    race.render->backend().Present();
  });
}

Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const engine::Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
SDL_BlendMode ToSdl(engine::BlendMode b) {
  switch (b) {
    case engine::BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case engine::BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case engine::BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// The recorded frame turned into SDL's calls once: textures uploaded, quads as two triangles,
// uvs flipped to SDL's top-first rows.
class SdlFrame {
 public:
  explicit SdlFrame(const std::vector<bench::Draw>& frame)
      : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
        m_renderer(SDL_CreateSoftwareRenderer(m_surface)) {
    for (const bench::Draw& d : frame) {
      if (auto* c = std::get_if<engine::Color>(&d)) {
        m_calls.push_back({Call::Clear, nullptr, SDL_BLENDMODE_NONE, ToSdl(*c), {}, {}, {}});
      } else if (auto* q = std::get_if<bench::QuadDraw>(&d)) {
        Call call{Call::Geometry, Texture(q->texture), ToSdl(q->blend), {}, {}, {0, 1, 2, 0, 2, 3}, {}};
        const float w = q->texture ? float(q->texture->width()) : 1.0f, h = q->texture ? float(q->texture->height()) : 1.0f;
        const engine::Rect& s = q->quad.source;
        const float u0 = s.x / w, u1 = (s.x + s.width) / w, vTop = 1.0f - (s.y + s.height) / h, vBottom = 1.0f - s.y / h;
        const SDL_FPoint uv[4] = {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
        for (int i = 0; i < 4; ++i)
          call.vertices.push_back({{q->quad.corners[i].x, q->quad.corners[i].y}, ToSdl(q->quad.color), uv[i]});
        m_calls.push_back(std::move(call));
      } else if (auto* m = std::get_if<bench::MeshDraw>(&d)) {
        Call call{Call::Geometry, Texture(m->texture), ToSdl(m->blend), {}, {}, m->indices, {}};
        for (const engine::Vertex2D& v : m->vertices)
          call.vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
        m_calls.push_back(std::move(call));
      } else if (auto* r = std::get_if<bench::ClipDraw>(&d)) {
        Call call{Call::Clip, nullptr, SDL_BLENDMODE_NONE, {}, {}, {}, std::nullopt};
        if (r->rect) call.clip = SDL_Rect{int(r->rect->x), int(r->rect->y), int(r->rect->width), int(r->rect->height)};
        m_calls.push_back(std::move(call));
      }
    }
  }
  ~SdlFrame() {
    for (auto& [texture, sdl] : m_textures) SDL_DestroyTexture(sdl);
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
  }
  SdlFrame(const SdlFrame&) = delete;
  SdlFrame& operator=(const SdlFrame&) = delete;

  void Draw() {
    for (const Call& c : m_calls) {
      switch (c.kind) {
        case Call::Clear:
          SDL_RenderSetClipRect(m_renderer, nullptr);
          SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
          SDL_RenderClear(m_renderer);
          break;
        case Call::Geometry:
          if (c.texture)
            SDL_SetTextureBlendMode(c.texture, c.blend);
          else
            SDL_SetRenderDrawBlendMode(m_renderer, c.blend);
          SDL_RenderGeometry(m_renderer, c.texture, c.vertices.data(), int(c.vertices.size()), c.indices.data(),
                             int(c.indices.size()));
          break;
        case Call::Clip: SDL_RenderSetClipRect(m_renderer, c.clip ? &*c.clip : nullptr); break;
      }
    }
    SDL_RenderFlush(m_renderer);
  }
  std::size_t calls() const { return m_calls.size(); }

 private:
  struct Call {
    enum Kind { Clear, Geometry, Clip } kind;
    SDL_Texture* texture;
    SDL_BlendMode blend;
    SDL_Color color;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::optional<SDL_Rect> clip;
  };
  SDL_Texture* Texture(const engine::Texture2D* t) {
    if (!t) return nullptr;
    auto [it, added] = m_textures.try_emplace(t, nullptr);
    if (added) it->second = bench::UploadToSdl(m_renderer, *t);
    return it->second;
  }

  SDL_Surface* m_surface;
  SDL_Renderer* m_renderer;
  std::map<const engine::Texture2D*, SDL_Texture*> m_textures;
  std::vector<Call> m_calls;
};

void RaceFrameAnchor(benchmark::State& state) {
  Race race(std::make_unique<RecordingBackend>(kWidth, kHeight));
  if (!race.ready()) {
    state.SkipWithError("the race did not start");
    return;
  }
  race.backend->recording = true;
  race.render->RenderFrame();
  race.backend->recording = false;
  // The recorded draws hold the pictures by plain pointer: the race stays as it is while they are drawn.
  SdlFrame frame(race.backend->frames.back());
  TimeFrames(state, [&] { frame.Draw(); });
  state.counters["draws"] = static_cast<double>(frame.calls());
}

}  // namespace

BENCHMARK(RaceFrameOurs)->Name("RaceFrame/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RaceFrameAnchor)->Name("RaceFrame/anchor")->Unit(benchmark::kMillisecond);
