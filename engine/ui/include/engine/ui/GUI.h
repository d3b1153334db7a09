#pragma once
// Immediate-mode drawing for debug overlays (a frame-rate label): GUIBehaviour components get
// OnGUI() once per frame, after every canvas is drawn, and may call GUI::Label and GUI::Box there.
// GUI rects are screen pixels with the origin at the top-left corner, y down. Outside OnGUI the
// calls draw nothing (and say so once in the log).

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Draw2D.h"

namespace engine {

struct GUIStyle {
  int fontSize = 14;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Color textColor = Color::white();
};

class GUI {
 public:
  /// Tint multiplied into everything drawn; reset to white before each frame's OnGUI calls.
  static Color color;
  /// The style Label uses without one.
  static GUIStyle label;

  static void Label(const Rect& position, std::string_view text);
  static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
  /// A filled rectangle.
  static void Box(const Rect& position, const Color& fill);

  /// Whether an OnGUI phase is running (the calls above draw only then).
  static bool inGUIPhase() { return s_draw != nullptr; }
  /// The screen in pixels during the phase, (0, 0) outside it.
  static Vector2 screenSize();

 private:
  friend class UISystem;
  static void Begin(Draw2D* draw);
  static void End();
  static bool Ready(const char* what);

  static Draw2D* s_draw;
};

}  // namespace engine
