#pragma once
// The UI's hook into the frame loop. After the components' Update it turns the frame's pointer
// samples into UI events (EventSystem); at render time, after the world (systems of lower order),
// it lays out every canvas, moves widget fades on and draws the canvases through Draw2D, lowest
// sorting order first, each in hierarchy order; then it runs the OnGUI phase.
//
// Without a render backend (headless runs, tests) everything but the drawing still happens, on a
// screen of the size given by SetScreenSize.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Draw2D;
class IOnGUIHandler;
class IRenderBackend;
class TextRenderer;

class UISystem final : public ISystem {
 public:
  /// After the world's renderer in the render phase.
  static constexpr int kOrder = 1000;
  /// Fills the frame's pointer samples (the input module's touches, or a test's script).
  using PointerSource = std::function<void(std::vector<PointerSample>& out)>;

  /// Installs a system into the engine (as its service and frame hook) and returns it.
  static UISystem& Install(Engine& engine, IRenderBackend* backend = nullptr, TextRenderer* text = nullptr);
  /// The current engine's system, or null.
  static UISystem* Find();

  explicit UISystem(Engine& engine);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  /// Where canvases draw; both are borrowed. Without a text renderer the system makes its own
  /// on first use.
  void SetTarget(IRenderBackend* backend, TextRenderer* text = nullptr);
  IRenderBackend* backend() const { return m_backend; }
  TextRenderer* textRenderer();

  /// The backend's size, else the size set here (default 1280x720).
  Vector2 screenSize() const;
  void SetScreenSize(Vector2 size) { m_screenSize = size; }

  EventSystem& eventSystem() { return m_events; }
  void SetPointerSource(PointerSource source) { m_pointerSource = std::move(source); }

  /// Root canvases in drawing order, as found by the last pass.
  const std::vector<Canvas*>& canvases() const { return m_canvases; }

  /// Sizes the canvases to the screen and places every rect and layout group now.
  void UpdateLayout() { LayoutPass(0.0f, 0.0f); }
  /// One frame of pointer events.
  void ProcessEvents();
  /// Draws every canvas and runs OnGUI into the backend (nothing without one).
  void Draw();

  void OnUpdate() override { ProcessEvents(); }
  void OnRender() override;

 private:
  void RefreshCanvases();
  void LayoutPass(float deltaTime, float unscaledDeltaTime);
  void RunOnGUI(Draw2D& draw);

  Engine& m_engine;
  IRenderBackend* m_backend = nullptr;
  TextRenderer* m_text = nullptr;
  std::unique_ptr<TextRenderer> m_ownText;
  std::unique_ptr<Draw2D> m_draw;
  Vector2 m_screenSize{1280.0f, 720.0f};
  EventSystem m_events{*this};
  PointerSource m_pointerSource;
  std::vector<PointerSample> m_samples;
  std::vector<Canvas*> m_canvases;
  std::vector<IOnGUIHandler*> m_guiHandlers;
};

}  // namespace engine
