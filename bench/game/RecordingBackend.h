#pragma once
// A render backend for the frame benchmarks' anchors: it passes every call on to a software
// surface and, while `recording`, keeps the calls of each frame, so an anchor can issue the very
// same draws without the engine.

#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderBackends.h"
#include "engine/setup/EngineSetup.h"

namespace bench {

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
struct ClipDraw {
  std::optional<engine::Rect> rect;
};
/// One call of a frame, as the backend received it.
using Draw = std::variant<engine::Color, QuadDraw, MeshDraw, ClipDraw>;

class RecordingBackend : public engine::IRenderBackend {
 public:
  RecordingBackend(int width, int height) : m_inner(engine::CreateSoftwareBackend(width, height)) {}
  const char* name() const override { return "recording"; }
  int width() const override { return m_inner->width(); }
  int height() const override { return m_inner->height(); }
  void BeginFrame() override {
    m_inner->BeginFrame();
    if (recording) frames.emplace_back();
  }
  void Clear(const engine::Color& c) override {
    Keep(c);
    m_inner->Clear(c);
  }
  void DrawQuad(const engine::Texture2D* t, const engine::Quad& q, engine::BlendMode b) override {
    Keep(QuadDraw{t, q, b});
    m_inner->DrawQuad(t, q, b);
  }
  void DrawTriangles(const engine::Texture2D* t, std::span<const engine::Vertex2D> v, std::span<const int> i,
                     engine::BlendMode b) override {
    Keep(MeshDraw{t, {v.begin(), v.end()}, {i.begin(), i.end()}, b});
    m_inner->DrawTriangles(t, v, i, b);
  }
  void SetClipRect(const std::optional<engine::Rect>& r) override {
    Keep(ClipDraw{r});
    m_inner->SetClipRect(r);
  }
  void Present() override { m_inner->Present(); }
  std::optional<std::vector<engine::Color32>> ReadPixels(int x, int y, int w, int h) override {
    return m_inner->ReadPixels(x, y, w, h);
  }
  bool Resize(int w, int h) override { return m_inner->Resize(w, h); }

  /// Replays `frame` on `target`, which must be the same size.
  static void Replay(const std::vector<Draw>& frame, engine::IRenderBackend& target) {
    for (const Draw& d : frame) {
      if (auto* c = std::get_if<engine::Color>(&d)) target.Clear(*c);
      else if (auto* q = std::get_if<QuadDraw>(&d)) target.DrawQuad(q->texture, q->quad, q->blend);
      else if (auto* m = std::get_if<MeshDraw>(&d)) target.DrawTriangles(m->texture, m->vertices, m->indices, m->blend);
      else if (auto* r = std::get_if<ClipDraw>(&d)) target.SetClipRect(r->rect);
    }
  }

  bool recording = false;
  std::vector<std::vector<Draw>> frames;

 private:
  void Keep(Draw d) {
    if (recording && !frames.empty()) frames.back().push_back(std::move(d));
  }
  std::unique_ptr<engine::IRenderBackend> m_inner;
};

/// The engine of a frame benchmark: drawing into `backend`, with the UI, silent sound and the
/// preferences in memory.
inline engine::EngineSetup RecordingSetup(std::unique_ptr<RecordingBackend> backend) {
  engine::EngineSetup setup;
  setup.render = std::move(backend);
  setup.audio = engine::AudioChoice::Silent;
  setup.ui = true;
  setup.store = engine::StoreChoice::InMemory;
  return setup;
}

}  // namespace bench
