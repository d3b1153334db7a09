#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Rect.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class Camera;
class Renderer;
class Texture2D;

/// Draws the scene once per frame: for every enabled camera (ascending depth) the sky or
/// background, then every enabled renderer on an active object in drawing order (sorting
/// layer, order in layer, creation order), lit by the scene light; then the overlay passes
/// (the UI) in screen pixels. Particle systems are simulated after the after-frame updates.
/// The frame stays readable (ReadPixels) until the frame ends, when it is presented.
class RenderSystem : public ISystem {
 public:
  explicit RenderSystem(std::unique_ptr<IRenderBackend> backend);
  ~RenderSystem() override;

  /// Makes a render system that `engine` keeps as a service and calls in its frame phases.
  /// It lives as long as the engine.
  static RenderSystem& Install(Engine& engine, std::unique_ptr<IRenderBackend> backend);
  /// The current engine's render system, or null.
  static RenderSystem* Current();

  IRenderBackend& backend() { return *m_backend; }
  void SetBackend(std::unique_ptr<IRenderBackend> backend);
  SortingLayers& sortingLayers() { return m_layers; }
  /// Text rendering shared by everything that draws text; made on first use.
  TextRenderer& text();

  using OverlayPass = std::function<void(Draw2D&)>;
  /// Runs `pass` after the scene every frame, lower `order` first; returns an id for removal.
  int AddOverlayPass(int order, OverlayPass pass);
  void RemoveOverlayPass(int id);

  void OnLateUpdate() override;
  void OnRender() override {
    if (m_drawsEachFrame) RenderFrame();
  }
  void OnFrameEnd() override {
    if (m_drawsEachFrame) m_backend->Present();
  }
  /// Off, the frame loop draws nothing and a caller draws the frames it needs with RenderFrame
  /// (a script offscreen draws only its shots; layout and hit tests need no pixels).
  void SetDrawsEachFrame(bool draws) { m_drawsEachFrame = draws; }
  /// One whole frame into the backend, as the render phase does (tools call it directly).
  void RenderFrame();

  /// The enabled renderers on active objects in drawing order.
  std::vector<Renderer*> CollectRenderers() const;
  /// Ambient light plus the directional lights, each channel limited to [0, 1].
  Color SceneLight() const;

  /// Copies the screen block `screenRect` (pixels, y down) into `into` with its bottom-left at
  /// (destX, destY), upright; parts outside the screen or the texture are skipped. Call Apply()
  /// on the texture afterwards. False (logged) when nothing could be read.
  [[nodiscard]] bool ReadPixels(const Rect& screenRect, Texture2D& into, int destX, int destY);
  /// The block as a new texture, or null.
  std::shared_ptr<Texture2D> ReadPixels(const Rect& screenRect);
  /// The colour of one screen pixel, nothing outside the screen or without pixels.
  std::optional<Color> ReadPixel(int x, int y);
  /// Writes the current frame as PNG, replacing the file atomically. False (logged) on failure.
  [[nodiscard]] bool SaveScreenshot(const std::string& path);

  struct Stats {
    int renderers = 0;  // considered
    int culled = 0;     // outside every camera
    int draws = 0;      // backend draw calls from the scene
  };
  const Stats& lastFrameStats() const { return m_stats; }

 private:
  void DrawSky(const Camera& camera);

  std::unique_ptr<IRenderBackend> m_backend;
  bool m_drawsEachFrame = true;
  SortingLayers m_layers;
  std::unique_ptr<TextRenderer> m_text;
  struct Overlay {
    int id;
    int order;
    OverlayPass pass;
  };
  std::vector<Overlay> m_overlays;
  int m_nextOverlayId = 1;
  Stats m_stats;
};

}  // namespace engine
