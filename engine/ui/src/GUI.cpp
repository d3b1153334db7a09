/*
 * Draws immediate-mode labels and boxes through the Draw2D that is set between Begin and End.
 * Outside that span the drawing calls do nothing but warn, once in total.
 */
#include "engine/ui/GUI.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Color GUI::color = Color::white();
GUIStyle GUI::label;
Draw2D* GUI::s_draw = nullptr;

namespace {
bool g_warned = false;
}  // namespace

void GUI::Begin(Draw2D* draw) {
  s_draw = draw;
  // Resets the tint, so a color set in one pass does not carry into the next.
  color = Color::white();
}

void GUI::End() { s_draw = nullptr; }

bool GUI::Ready(const char* what) {
  if (s_draw) return true;
  if (!g_warned) {
    g_warned = true;
    Log::Warning(std::string("ui: GUI::") + what + " called outside OnGUI; nothing is drawn");
  }
  return false;
}

Vector2 GUI::screenSize() {
  return s_draw ? Vector2(float(s_draw->width()), float(s_draw->height())) : Vector2{};
}

void GUI::Label(const Rect& position, std::string_view text) { Label(position, text, label); }

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  if (!Ready("Label") || text.empty()) return;
  TextStyle s;
  // An unset or negative font size falls back to 14.
  s.size = style.fontSize > 0 ? style.fontSize : 14;
  s.bold = style.bold;
  s.wrapWidth = style.wordWrap ? -1 : 0;
  // The remainder is the column and ignores the row: value 5 gives 2, so right-aligned.
  const int column = static_cast<int>(style.alignment) % 3;
  s.alignment = column == 0 ? TextAlignment::Left : (column == 1 ? TextAlignment::Center : TextAlignment::Right);
  s_draw->DrawText(text, s, position, style.textColor * color, style.alignment);
}

void GUI::Box(const Rect& position, const Color& fill) {
  if (!Ready("Box")) return;
  s_draw->FillRect(position, fill * color);
}

}  // namespace engine
