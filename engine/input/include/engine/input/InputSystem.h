#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

/// Touches, mouse buttons, keys and axes as seen by one frame. Raw events (from SDL through
/// HandleEvent, or injected by tests) queue up and are turned into this frame's state when the
/// frame begins, so every handler of a frame sees the same input. A press and release that
/// arrive within one frame are spread over two frames, so neither is lost.
///
/// The mouse's left button acts as a touch (mouseAsTouch) and the first finger drives the
/// mouse (touchesDriveMouse), so code written for either works on both desktop and phone.
///
/// Axes "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S) move
/// towards the pressed direction at `axisSensitivity` per second and back to 0 at
/// `axisGravity` per second, jumping to 0 first when reversed; GetAxisRaw gives -1, 0 or 1.
class InputSystem : public ISystem {
 public:
  InputSystem();
  ~InputSystem() override;

  /// Makes an input system that `engine` keeps as a service and updates as each frame begins.
  static InputSystem& Install(Engine& engine);
  /// The current engine's input system, or null.
  static InputSystem* Current();

  bool mouseAsTouch = true;
  bool touchesDriveMouse = true;
  float axisSensitivity = 3.0f;
  float axisGravity = 3.0f;

  /// Screen size in pixels, for SDL's normalised finger positions; window resizes update it.
  void SetScreenSize(int width, int height);

  /// Queues one SDL event (mouse, finger, key, window focus and size); others are ignored.
  void HandleEvent(const SDL_Event& event);

  void OnFrameBegin() override;
  /// Turns the queued events into this frame's state; `dt` (seconds) drives the axes.
  void Update(float dt);

  // This frame's state.
  int touchCount() const { return int(m_touches.size()); }
  /// Touches in the order their fingers went down; an index out of range gives a Canceled touch.
  Touch GetTouch(int index) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 mousePosition() const { return {m_mouse.x, m_mouse.y, 0.0f}; }
  /// True while a real mouse points into the window (it moved there and has not left); a
  /// finger never counts, so touches have no hover.
  bool mousePresent() const { return m_mousePresent; }
  /// Wheel turns this frame, in notches: y positive away from the user, x to the right.
  Vector2 mouseScrollDelta() const { return m_scroll; }
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKeyDown() const;
  /// Smoothed value in [-1, 1]; an unknown name logs an error once and reads 0.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  // Injection for tests and tools; the events take effect at the next Update, like real ones.
  void InjectTouchDown(std::int64_t finger, Vector2 position);
  void InjectTouchMove(std::int64_t finger, Vector2 position);
  void InjectTouchUp(std::int64_t finger, Vector2 position);
  void InjectTouchCancel(std::int64_t finger);
  void InjectMouseDown(int button, Vector2 position);
  void InjectMouseMove(Vector2 position);
  void InjectMouseUp(int button, Vector2 position);
  void InjectMouseScroll(Vector2 notches);
  /// The mouse left the window (its hover ends until it moves in again).
  void InjectMouseLeave();
  void InjectKeyDown(KeyCode key);
  void InjectKeyUp(KeyCode key);
  /// Holds an axis at `value` (limited to [-1, 1]), raw and smoothed, until cleared.
  void SetAxisOverride(const std::string& name, float value);
  void ClearAxisOverride(const std::string& name);
  /// Releases everything held (focus lost, app paused): touches cancel, buttons and keys go up.
  void ReleaseAll();

 private:
  enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, ReleaseAll, Scroll, Leave };
  struct RawEvent {
    Kind kind;
    std::int64_t source;  // finger id, or one of the mouse sources below
    Vector2 position;
    KeyCode key = KeyCode::None;
  };
  struct TouchState {
    std::int64_t source;
    Touch touch;
    Vector2 framePosition;  // where it was at the start of the frame
    bool drivesMouse = false;
  };
  struct Axis {
    KeyCode negative[2];
    KeyCode positive[2];
    float value = 0.0f;
  };
  static constexpr std::int64_t kMouseTouch = -1;
  static constexpr std::int64_t kMouseButtonBase = -100;  // button b is kMouseButtonBase - b
  static constexpr int kButtons = 3;

  void Queue(RawEvent e) { m_queue.push_back(e); }
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const RawEvent& e);
  bool ApplyPointer(const RawEvent& e);
  void ApplyButton(int button, bool down, Vector2 position);
  TouchState* FindTouch(std::int64_t source);
  int FreeFingerId() const;
  const Axis* FindAxis(std::string_view name) const;

  int m_width = 1280;
  int m_height = 720;
  std::vector<RawEvent> m_queue;
  std::vector<TouchState> m_touches;
  std::array<bool, kButtons> m_buttons{}, m_buttonsDown{}, m_buttonsUp{};
  Vector2 m_mouse;
  bool m_mousePresent = false;
  Vector2 m_scroll;
  std::array<bool, std::size_t(KeyCode::Count)> m_keys{}, m_keysDown{}, m_keysUp{};
  std::map<std::string, Axis, std::less<>> m_axes;
  std::map<std::string, float, std::less<>> m_overrides;
  mutable std::set<std::string, std::less<>> m_unknownAxes;
};

}  // namespace engine
