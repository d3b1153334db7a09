/*
 * Keeps a running average of the frame time and draws its inverse on every OnGUI call.
 */
#include "scenes/demo/FpsLabel.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/GUI.h"

namespace scenes::demo {

void FpsLabel::OnGUI() {
  // Smoothed, so the number can be read while it changes.
  m_deltaTime += (engine::Time::unscaledDeltaTime() - m_deltaTime) * 0.03f;
  // An average of zero shows 0 instead of being divided by; 0.02 seconds shows 50.
  const int fps = m_deltaTime > 0.0f ? int(std::lround(1.0f / m_deltaTime)) : 0;
  const float h = engine::GUI::screenSize().y;
  engine::GUIStyle style;
  style.fontSize = 18;
  style.alignment = engine::TextAnchor::MiddleLeft;
  engine::GUI::Box({0, h - 30, 100, 30}, engine::Color(0, 0, 0, 0.6f));
  engine::GUI::Label({8, h - 30, 92, 30}, std::to_string(fps) + " fps", style);
}

}  // namespace scenes::demo
