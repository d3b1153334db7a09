/*
 * Turns SDL application and window events into pause and quit notifications; a member flag for
 * each filters out repeats before subscribers are called.
 */
#include "engine/platform/ApplicationEvents.h"

#include <SDL.h>

namespace engine {

void ApplicationEvents::NotifyPause(bool paused) {
  if (paused == m_paused) return;
  // Stored before the event is raised, so a handler that reads paused() sees the new state and a
  // nested call with the same state returns at once.
  m_paused = paused;
  m_onPause.Invoke(nullptr, ApplicationPauseArgs{paused});
}

void ApplicationEvents::NotifyQuit() {
  if (m_quitting) return;
  m_quitting = true;
  m_onQuit.Invoke(nullptr, EventArgs{});
}

bool ApplicationEvents::HandleSdlEvent(std::uint32_t sdlEventType) {
  switch (sdlEventType) {
    case SDL_APP_WILLENTERBACKGROUND:
      NotifyPause(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      NotifyPause(false);
      return true;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      NotifyQuit();
      return true;
    default:
      return false;
  }
}

bool ApplicationEvents::HandleSdlWindowEvent(std::uint8_t sdlWindowEventId) {
  switch (sdlWindowEventId) {
    case SDL_WINDOWEVENT_MINIMIZED:
      NotifyPause(true);
      return true;
    case SDL_WINDOWEVENT_RESTORED:
      NotifyPause(false);
      return true;
    default:
      return false;
  }
}

}  // namespace engine
