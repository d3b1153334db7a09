/*
 * Asks the engine's sleep service, once on start, to keep the screen on; nothing here restores the
 * earlier time-out.
 */
#include "ui/ScreenNeverSleep.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenSleep.h"

namespace GameUI {

void ScreenNeverSleep::Start() {
  auto* sleep = engine::Engine::Current().FindService<engine::ScreenSleep>();
  if (!sleep) {
    engine::Log::Warning("ScreenNeverSleep: no screen sleep service; the screen keeps the system's time-out.");
    return;
  }
  sleep->SetTimeout(engine::SleepTimeout::NeverSleep);
}

}  // namespace GameUI
