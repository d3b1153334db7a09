/*
 * Keeps a running average of the unscaled frame time and draws its inverse as frames per second.
 */
#include "ui/FPSDebug.h"

#include "engine/core/NumberFormat.h"
#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"

namespace GameUI {

void FPSDebug::OnGUI() {
  // Moves 3 % of the way towards the newest frame time, so single spikes barely show.
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.03f;
  if (deltaTime <= 0.0f) return;
  const float height = engine::GUI::screenSize().y;
  engine::GUI::Label(engine::Rect{0.0f, height - 30.0f, 100.0f, 30.0f},
                     engine::NumberFormat::Format(1.0 / deltaTime, "0") + " fps");
}

}  // namespace GameUI
