#pragma once
// Pause, resume and quit of the application, as the system reports them. The app (or its event
// pump) calls the Notify functions; anything may subscribe to the events. Handlers run on the
// main thread, with no sender.

#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

struct ApplicationPauseArgs {
  /// True when the app goes to the background, false when it comes back.
  bool paused = false;
};

class ApplicationEvents {
 public:
  Event<ApplicationPauseArgs>& onPause() { return m_onPause; }
  Event<EventArgs>& onQuit() { return m_onQuit; }

  /// Raises onPause when the state changes; the same state twice in a row is raised once.
  void NotifyPause(bool paused);
  /// Raises onQuit the first time only; the app is ending.
  void NotifyQuit();

  bool paused() const { return m_paused; }
  bool quitting() const { return m_quitting; }

  /// Turns an SDL event type into the notifications: entering the background pauses, coming to
  /// the foreground resumes, quit and terminate quit. False for other types or without SDL.
  /// Phones give only a moment in the background: call it from an SDL event filter there.
  bool HandleSdlEvent(std::uint32_t sdlEventType);
  /// The desktop's stand-in for the background: a window minimised pauses, restored resumes.
  /// False for other SDL window event ids.
  bool HandleSdlWindowEvent(std::uint8_t sdlWindowEventId);

 private:
  Event<ApplicationPauseArgs> m_onPause;
  Event<EventArgs> m_onQuit;
  bool m_paused = false;
  bool m_quitting = false;
};

}  // namespace engine
