#pragma once
// The UI's hook into the frame loop. As the frame begins, right after the input system, it turns
// the frame's touches into UI events (EventSystem), so a tap's handler runs before the fixed steps
// and the components' Update of that frame; after the after-frame updates it lays out every canvas and moves
// widget fades on; the render system then calls its overlay pass, which draws the canvases over
// the world, lowest sorting order first, each in hierarchy order, and runs the OnGUI phase.
//
// Screen points in the UI's interface are pixels with (0, 0) at the top-left and y down, as for
// Input and Camera. Canvas space is y up with its origin at the screen's bottom-left corner.
//
// Without a render system (headless runs, tests) everything but the drawing still happens, on a
// screen of the size given by SetScreenSize.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Draw2D;
class GUIBehaviour;
class TextRenderer;

class UISystem final : public ISystem, public std::enable_shared_from_this<UISystem> {
 public:
  /// Order of the UI among the render system's overlay passes.
  static constexpr int kOverlayOrder = 0;
  /// Fills the frame's pointer samples; the default reads the input system's touches.
  using PointerSource = std::function<void(std::vector<PointerSample>& out)>;

  /// Installs a system into the engine (as its service and frame hook) and returns it.
  static UISystem& Install(Engine& engine);
  /// The current engine's system, or null.
  static UISystem* Find();

  explicit UISystem(Engine& engine);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  /// The render system's size when there is one, else the size set here (default 1280x720).
  Vector2 screenSize() const;
  void SetScreenSize(Vector2 size) { m_screenSize = size; }
  /// The current UI system's screen size, or 1280x720 without one.
  static Vector2 CurrentScreenSize();
  /// A screen point (y down) in canvas space (y up), and back.
  static Vector3 ScreenToCanvas(Vector2 screenPoint);
  static Vector2 CanvasToScreen(Vector3 canvasPoint);

  /// The render system's text renderer, or one of this system's own without a render system.
  TextRenderer* textRenderer();

  EventSystem& eventSystem() { return m_events; }
  void SetPointerSource(PointerSource source) { m_pointerSource = std::move(source); }
  /// Turns the input system's touches, and a mouse hovering with no button held, into samples
  /// (what the default source does).
  static void ReadInputTouches(std::vector<PointerSample>& out);
  /// The id of the hovering mouse's samples (touches count up from 0).
  static constexpr int kHoverPointerId = -1;

  /// Root canvases in drawing order, as found by the last pass.
  const std::vector<Canvas*>& canvases() const { return m_canvases; }
  /// Canvases and GUI behaviours sign up while enabled; the ones there before the system are found
  /// when it is installed.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void Register(GUIBehaviour* gui);
  void Unregister(GUIBehaviour* gui);

  /// Sizes the canvases to the screen and places every rect and layout group now.
  void UpdateLayout() { LayoutPass(0.0f, 0.0f); }
  /// One frame of pointer events.
  void ProcessEvents();
  /// Draws every canvas, then runs OnGUI (the overlay pass; tools may call it on their own Draw2D).
  void Draw(Draw2D& draw);

  void OnFrameBegin() override { ProcessEvents(); }
  void OnLateUpdate() override;

 private:
  void AttachToRenderer();
  void RefreshCanvases();
  void LayoutPass(float deltaTime, float unscaledDeltaTime);
  void RunOnGUI(Draw2D& draw);

  Engine& m_engine;
  bool m_attached = false;
  std::unique_ptr<TextRenderer> m_ownText;
  Vector2 m_screenSize{1280.0f, 720.0f};
  EventSystem m_events{*this};
  PointerSource m_pointerSource = ReadInputTouches;
  std::vector<PointerSample> m_samples;
  std::vector<Ref<Canvas>> m_enabledCanvases;
  std::vector<Ref<GUIBehaviour>> m_guiBehaviours;
  std::vector<Canvas*> m_canvases;
};

}  // namespace engine
