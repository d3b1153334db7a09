#pragma once

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// How a text is set: size in pixels, weight, line alignment and wrapping width.
struct TextStyle {
  int size = 24;
  bool bold = false;
  TextAlignment alignment = TextAlignment::Left;
  /// Pixels; 0 wraps at newlines only.
  int wrapWidth = 0;
  /// Font file; empty takes the renderer's default regular or bold font.
  std::string font;
};

}  // namespace engine
