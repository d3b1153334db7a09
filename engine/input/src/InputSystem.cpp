/*
 * Events from HandleEvent and the Inject methods are only queued; Update, called as a frame
 * begins, clears the last frame's edges, applies the queue in order and then works out touch
 * deltas and axes. Apply handles keys, wheel and mouse buttons and passes pointers to
 * ApplyPointer, which keeps the touches and may press mouse button 0 for a finger. An event that
 * would hide something this frame must show returns false and waits for the next Update. Screen
 * size and axis overrides skip the queue and act at once.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Sources share one number space: fingers from 0 up, the mouse's touch at -1, its buttons at -100
// to -102, and keys from -1000 down. The ranges must stay apart, because Update holds events back
// by source.
constexpr std::int64_t kKeyBase = -1000;  // key k queues as source kKeyBase - k
// Clears the top two bits, so a finger's source is never negative and cannot meet a mouse or key
// source.
constexpr std::int64_t kFingerMask = 0x3fffffffffffffffLL;

KeyCode FromSdl(SDL_Keycode key) {
  // Letters, digits and function keys map by offset, so KeyCode must keep each run unbroken and in
  // order: SDLK_c becomes A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + int(key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + int(key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + int(key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    default:
      return KeyCode::None;
  }
}

// SDL numbers buttons left 1, middle 2, right 3; the game's are left 0, right 1, middle 2.
int FromSdlButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // HandleEvent drops buttons that come back as -1.
      return -1;
  }
}

// A finished touch stays in m_touches until the next Update, so code that changes touches has to
// check for it.
bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

InputSystem::InputSystem() {
  // Negative keys come first, then positive; either key of a pair is enough.
  m_axes["Horizontal"] = Axis{{KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}};
  m_axes["Vertical"] = Axis{{KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}};
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Install(Engine& engine) {
  return engine.InstallSystem(std::make_shared<InputSystem>(), LoopSlot::Input);
}

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<InputSystem>() : nullptr;
}

void InputSystem::SetScreenSize(int width, int height) {
  // A zero or negative size is ignored, which keeps the last usable one for scaling finger
  // positions.
  if (width > 0 && height > 0) {
    m_width = width;
    m_height = height;
  }
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events SDL makes up from touches would count the finger twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int b = FromSdlButton(e.button.button);
      if (b < 0) return;
      Vector2 p{float(e.button.x), float(e.button.y)};
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        InjectMouseDown(b, p);
      } else {
        InjectMouseUp(b, p);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) InjectMouseMove({float(e.motion.x), float(e.motion.y)});
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With flipped (natural) scrolling SDL reports opposite signs; turning them back keeps y
      // positive away from the user.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InjectMouseScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes up from the mouse would repeat a click that the mouse events already
      // report.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // SDL gives finger positions from 0 to 1: on a 1280 by 720 screen, (0.5, 0.25) is pixel
      // (640, 180).
      Vector2 p{e.tfinger.x * float(m_width), e.tfinger.y * float(m_height)};
      std::int64_t id = std::int64_t(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        InjectTouchDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        InjectTouchMove(id, p);
      } else {
        InjectTouchUp(id, p);
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // After ReleaseAll, a repeat from a key still held down would otherwise count as a new
      // press.
      if (e.key.repeat) return;
      KeyCode k = FromSdl(e.key.keysym.sym);
      if (k == KeyCode::None) return;
      if (e.type == SDL_KEYDOWN) {
        InjectKeyDown(k);
      } else {
        InjectKeyUp(k);
      }
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
      // Releases made while another window has the focus may not arrive here, which would leave
      // keys and buttons stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) InjectMouseLeave();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseAll();
      return;
    default:
      return;
  }
}

void InputSystem::InjectTouchDown(std::int64_t f, Vector2 p) { Queue({Kind::Down, f & kFingerMask, p}); }
void InputSystem::InjectTouchMove(std::int64_t f, Vector2 p) { Queue({Kind::Move, f & kFingerMask, p}); }
void InputSystem::InjectTouchUp(std::int64_t f, Vector2 p) { Queue({Kind::Up, f & kFingerMask, p}); }
void InputSystem::InjectTouchCancel(std::int64_t f) { Queue({Kind::Cancel, f & kFingerMask, {}}); }
void InputSystem::InjectMouseMove(Vector2 p) { Queue({Kind::Move, kMouseTouch, p}); }
void InputSystem::InjectMouseScroll(Vector2 notches) { Queue({Kind::Scroll, kMouseTouch, notches}); }
void InputSystem::InjectMouseLeave() { Queue({Kind::Leave, kMouseTouch, {}}); }
// Each key has its own source, so one key's waiting release does not delay the others. The code
// must be below KeyCode::Count, as Apply uses it as an array index.
void InputSystem::InjectKeyDown(KeyCode k) { Queue({Kind::KeyDown, kKeyBase - int(k), {}, k}); }
void InputSystem::InjectKeyUp(KeyCode k) { Queue({Kind::KeyUp, kKeyBase - int(k), {}, k}); }
// Queued like the rest, so the releases show up as a frame begins and not halfway through one.
void InputSystem::ReleaseAll() { Queue({Kind::ReleaseAll, kKeyBase, {}}); }

void InputSystem::InjectMouseDown(int button, Vector2 p) {
  // Other buttons are dropped here, which lets ApplyButton index its arrays without a check.
  if (button >= 0 && button < kButtons) Queue({Kind::Down, kMouseButtonBase - button, p});
}

void InputSystem::InjectMouseUp(int button, Vector2 p) {
  if (button >= 0 && button < kButtons) Queue({Kind::Up, kMouseButtonBase - button, p});
}

void InputSystem::SetAxisOverride(const std::string& name, float value) {
  m_overrides[name] = std::clamp(value, -1.0f, 1.0f);
}

void InputSystem::ClearAxisOverride(const std::string& name) {
  if (auto it = m_overrides.find(name); it != m_overrides.end()) m_overrides.erase(it);
}

void InputSystem::OnFrameBegin() {
  Engine* engine = Engine::TryCurrent();
  // Without a current engine dt is 0: queued events still apply, but the axes do not move towards
  // their targets.
  Update(engine ? engine->time().unscaledDeltaTime : 0.0f);
}

// The pointer is good only until m_touches gains or loses an element.
InputSystem::TouchState* InputSystem::FindTouch(std::int64_t source) {
  for (auto& t : m_touches)
    if (t.source == source) return &t;
  return nullptr;
}

// Gives the lowest unused id: with 0 and 2 taken, the next finger gets 1. A finished touch keeps
// its id until Update removes it.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(m_touches.begin(), m_touches.end(), [id](const TouchState& t) { return t.touch.fingerId == id; });
    if (!used) return id;
  }
}

// Edges are set only when the state really changes, so a second press of a held button gives no
// new Down. The mouse position is updated either way.
void InputSystem::ApplyButton(int b, bool down, Vector2 p) {
  m_mouse = p;
  if (down && !m_buttons[std::size_t(b)]) {
    m_buttons[std::size_t(b)] = true;
    m_buttonsDown[std::size_t(b)] = true;
  } else if (!down && m_buttons[std::size_t(b)]) {
    m_buttons[std::size_t(b)] = false;
    m_buttonsUp[std::size_t(b)] = true;
  }
}

bool InputSystem::ApplyPointer(const RawEvent& e) {
  TouchState* t = FindTouch(e.source);
  switch (e.kind) {
    case Kind::Down: {
      // A second Down from a finger that is already down counts as a move.
      if (t && !Finished(t->touch.phase)) return ApplyPointer({Kind::Move, e.source, e.position});
      if (t) return false;  // lifted and put down again within one frame
      TouchState s{e.source, Touch{FreeFingerId(), e.position, {}, TouchPhase::Began}, e.position};
      // The mouse's own touch has a negative source, so it never drives the mouse it came from.
      bool finger = e.source >= 0;
      bool mouseTaken = std::any_of(m_touches.begin(), m_touches.end(), [](const TouchState& o) { return o.drivesMouse; });
      // One finger at a time drives the mouse, and not while button 0 is already held. This is
      // decided only on Down, so when that finger lifts, others already on the screen do not take
      // over.
      if (finger && touchesDriveMouse && !mouseTaken && !m_buttons[0]) {
        s.drivesMouse = true;
        ApplyButton(0, true, e.position);
      }
      m_touches.push_back(s);
      return true;
    }
    case Kind::Move:
      if (!t || Finished(t->touch.phase)) return true;
      t->touch.position = e.position;
      // A touch that moves in its first frame stays Began, so its start is not missed.
      if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
      if (t->drivesMouse) m_mouse = e.position;
      return true;
    case Kind::Up:
    case Kind::Cancel:
      if (!t || Finished(t->touch.phase)) return true;
      if (t->touch.phase == TouchPhase::Began) return false;  // let Began be seen for one frame
      // Cancel events carry no real position, so the touch keeps its last one.
      if (e.kind == Kind::Up) t->touch.position = e.position;
      t->touch.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (t->drivesMouse) ApplyButton(0, false, t->touch.position);
      return true;
    default:
      return true;
  }
}

bool InputSystem::Apply(const RawEvent& e) {
  switch (e.kind) {
    case Kind::KeyDown:
      // A release followed by a new press in one frame sets both edge flags and leaves the key
      // held.
      if (!m_keys[std::size_t(e.key)]) {
        m_keys[std::size_t(e.key)] = true;
        m_keysDown[std::size_t(e.key)] = true;
      }
      return true;
    case Kind::KeyUp:
      if (!m_keys[std::size_t(e.key)]) return true;
      // Pressed in this same frame: the release waits, so the frame that sees GetKeyDown also sees
      // GetKey.
      if (m_keysDown[std::size_t(e.key)]) return false;
      m_keys[std::size_t(e.key)] = false;
      m_keysUp[std::size_t(e.key)] = true;
      return true;
    case Kind::Scroll:
      // Several wheel events in one frame add up.
      m_scroll = m_scroll + e.position;
      return true;
    case Kind::Leave:
      m_mousePresent = false;
      return true;
    case Kind::ReleaseAll:
      // Unlike a normal release this never waits, so a touch that has just begun goes straight to
      // Canceled, and a key can show Down and Up in the same frame.
      m_mousePresent = false;
      for (auto& t : m_touches)
        if (!Finished(t.touch.phase)) t.touch.phase = TouchPhase::Canceled;
      // ApplyButton overwrites the mouse position, so the current one is passed to keep it in
      // place.
      for (int b = 0; b < kButtons; ++b) ApplyButton(b, false, m_mouse);
      for (std::size_t k = 0; k < m_keys.size(); ++k) {
        if (m_keys[k]) m_keysUp[k] = true;
        m_keys[k] = false;
      }
      return true;
    default:
      break;
  }
  if (e.source == kMouseTouch) {  // plain mouse movement
    m_mouse = e.position;
    m_mousePresent = true;
    // The mouse's touch follows only while button 0 is held. If a finger holds that button, the
    // mouse has no live touch and ApplyPointer ignores the move.
    if (mouseAsTouch && m_buttons[0]) ApplyPointer(e);
    return true;
  }
  if (e.source <= kMouseButtonBase && e.source > kMouseButtonBase - kButtons) {
    // Undoes the source encoding: -102 gives button 2.
    int b = int(kMouseButtonBase - e.source);
    if (e.kind == Kind::Up && m_buttonsDown[std::size_t(b)]) return false;
    // A finger already driving the mouse owns button 0.
    bool fingerOwns = std::any_of(m_touches.begin(), m_touches.end(), [](const TouchState& t) { return t.drivesMouse; });
    // Returning true drops the event for good; false would queue it again for the next frame.
    if (b == 0 && fingerOwns) return true;
    m_mousePresent = true;
    ApplyButton(b, e.kind == Kind::Down, e.position);
    if (b == 0 && mouseAsTouch) ApplyPointer({e.kind, kMouseTouch, e.position});
    return true;
  }
  return ApplyPointer(e);
}

void InputSystem::Update(float dt) {
  // Finished touches have now been visible for a frame. They must go before the queue is applied,
  // so that a waiting Down from the same finger can start a new touch.
  std::erase_if(m_touches, [](const TouchState& t) { return Finished(t.touch.phase); });
  for (auto& t : m_touches) {
    t.framePosition = t.touch.position;
    // Stationary is the default; a Move event below raises it to Moved.
    t.touch.phase = TouchPhase::Stationary;
  }
  m_buttonsDown.fill(false);
  m_buttonsUp.fill(false);
  m_keysDown.fill(false);
  m_keysUp.fill(false);
  m_scroll = {};

  std::vector<RawEvent> later;
  std::set<std::int64_t> waiting;
  std::vector<RawEvent> queue;
  // Takes the whole queue, leaving m_queue empty for the events that have to wait. Two quick taps
  // of one finger in a single batch (Down, Up, Down, Up) take four frames: Began, Ended, Began,
  // Ended.
  queue.swap(m_queue);
  for (const RawEvent& e : queue) {
    // Once one event of a source waits, the rest of that source waits behind it.
    if (waiting.count(e.source) || !Apply(e)) {
      waiting.insert(e.source);
      later.push_back(e);
    }
  }
  // Waiting events go in front of later arrivals, which keeps each source's events in order.
  m_queue.insert(m_queue.begin(), later.begin(), later.end());

  // Gives the net movement of the frame: moves from x 10 to 14 and then 20 make a delta of 10.
  for (auto& t : m_touches) t.touch.deltaPosition = t.touch.position - t.framePosition;

  for (auto& [name, axis] : m_axes) {
    auto held = [&](const KeyCode (&keys)[2]) { return m_keys[std::size_t(keys[0])] || m_keys[std::size_t(keys[1])]; };
    // Opposite keys held together cancel to 0, so the axis falls back at axisGravity.
    float raw = (held(axis.positive) ? 1.0f : 0.0f) - (held(axis.negative) ? 1.0f : 0.0f);
    if (raw != 0.0f) {
      // Reversing starts from 0: at 0.6 with the negative key held, sensitivity 3 and dt 0.1, the
      // value becomes -0.3, not 0.3.
      if (axis.value != 0.0f && (axis.value > 0.0f) != (raw > 0.0f)) axis.value = 0.0f;
      axis.value = Mathf::MoveTowards(axis.value, raw, axisSensitivity * dt);
    } else {
      axis.value = Mathf::MoveTowards(axis.value, 0.0f, axisGravity * dt);
    }
  }
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= int(m_touches.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range");
    return Touch{};
  }
  return m_touches[std::size_t(index)].touch;
}

bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < kButtons && m_buttons[std::size_t(b)]; }
bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < kButtons && m_buttonsDown[std::size_t(b)]; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < kButtons && m_buttonsUp[std::size_t(b)]; }
// The bounds guard the array index and make None read as not pressed.
bool InputSystem::GetKey(KeyCode k) const { return k > KeyCode::None && k < KeyCode::Count && m_keys[std::size_t(k)]; }
bool InputSystem::GetKeyDown(KeyCode k) const {
  return k > KeyCode::None && k < KeyCode::Count && m_keysDown[std::size_t(k)];
}
bool InputSystem::GetKeyUp(KeyCode k) const { return k > KeyCode::None && k < KeyCode::Count && m_keysUp[std::size_t(k)]; }
// Mouse buttons count too, so a finger that starts driving the mouse also makes this true.
bool InputSystem::anyKeyDown() const {
  return std::any_of(m_keysDown.begin(), m_keysDown.end(), [](bool b) { return b; }) ||
         std::any_of(m_buttonsDown.begin(), m_buttonsDown.end(), [](bool b) { return b; });
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) const {
  auto it = m_axes.find(name);
  if (it != m_axes.end()) return &it->second;
  // insert reports true only for a new name, so a query repeated every frame does not fill the
  // log.
  if (m_unknownAxes.insert(std::string(name)).second) Log::Error("Input axis \"" + std::string(name) + "\" is not set up");
  return nullptr;
}

float InputSystem::GetAxis(std::string_view name) const {
  // Overrides are looked up first, so one also works for a name that is not an axis, without an
  // error.
  if (auto it = m_overrides.find(name); it != m_overrides.end()) return it->second;
  const Axis* a = FindAxis(name);
  return a ? a->value : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  if (auto it = m_overrides.find(name); it != m_overrides.end()) return it->second;
  const Axis* a = FindAxis(name);
  if (!a) return 0.0f;
  // Reads the keys directly instead of the smoothed value: with D just pressed this gives 1 at
  // once, while GetAxis has climbed only to 0.06 after a 0.02 second frame at sensitivity 3.
  auto held = [&](const KeyCode (&keys)[2]) { return GetKey(keys[0]) || GetKey(keys[1]); };
  return (held(a->positive) ? 1.0f : 0.0f) - (held(a->negative) ? 1.0f : 0.0f);
}

}  // namespace engine
