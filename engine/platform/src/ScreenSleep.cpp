#include "engine/platform/ScreenSleep.h"

#ifdef DR_HAVE_SDL2
#include <SDL.h>
#endif

namespace engine {

void ScreenSleep::SetTimeout(SleepTimeout timeout) {
  m_timeout = timeout;
  ApplyToDisplay();
}

void ScreenSleep::ApplyToDisplay() const {
#ifdef DR_HAVE_SDL2
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (m_timeout == SleepTimeout::NeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
#endif
}

std::optional<bool> ScreenSleep::displayMaySleep() const {
#ifdef DR_HAVE_SDL2
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_IsScreenSaverEnabled() == SDL_TRUE;
#endif
  return std::nullopt;
}

}  // namespace engine
