#pragma once
// Routines that wait and resume, written as C++20 coroutines:
//
//   Routine Countdown() {
//     co_await WaitForSeconds{1.0f};     // game time; stands still at time scale 0
//     co_await NextFrame{};
//     co_await WaitForFixedUpdate{};     // after the next physics step has been simulated
//     co_await WaitForEndOfFrame{};      // after rendering of this frame
//     co_await WaitUntil{[&] { return done; }};
//     co_await OtherRoutine();           // runs it and waits until it ends
//   }
//
// A routine is started with Component::StartCoroutine and stops when it ends, when its owner is
// destroyed or deactivated, or when it is stopped by hand.

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, FixedUpdate, EndOfFrame, Until, Child };

struct RoutineState {
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    float seconds = 0.0f;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    class Component* owner = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& a) {
      return std::forward<Awaitable>(a);
    }
    struct ChildAwaiter {
      std::shared_ptr<RoutineState> child;
      bool await_ready() const { return child->done; }
      void await_suspend(std::coroutine_handle<promise_type> h) {
        h.promise().wait = WaitKind::Child;
        h.promise().child = child;
      }
      void await_resume() const {}
    };
    ChildAwaiter await_transform(Routine&& child);
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = o.m_handle;
      o.m_handle = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }

  Handle Release() {
    Handle h = m_handle;
    m_handle = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(m_handle); }

 private:
  Handle m_handle;
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = K; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct WaitForFixedUpdate : detail::SimpleWait<WaitKind::FixedUpdate> {};
struct WaitForEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits on the unscaled clock, so it runs on while the game is paused.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::SecondsRealtime;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = predicate;
  }
  void await_resume() const noexcept {}
};

/// Handle to a started routine, for StopCoroutine.
struct RoutineHandle {
  std::shared_ptr<RoutineState> state;
  bool running() const { return state && !state->done; }
};

}  // namespace engine
