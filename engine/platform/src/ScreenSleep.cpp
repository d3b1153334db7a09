/*
 * Translates the kept time-out into SDL's screen saver switch, testing SDL_WasInit first so that a
 * call before video starts leaves SDL untouched.
 */
#include "engine/platform/ScreenSleep.h"

#include <SDL.h>

namespace engine {

void ScreenSleep::SetTimeout(SleepTimeout timeout) {
  m_timeout = timeout;
  ApplyToDisplay();
}

void ScreenSleep::ApplyToDisplay() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (m_timeout == SleepTimeout::NeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

std::optional<bool> ScreenSleep::displayMaySleep() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_IsScreenSaverEnabled() == SDL_TRUE;
  return std::nullopt;
}

}  // namespace engine
