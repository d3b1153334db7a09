#pragma once
// Cells flowing left to right in lines down a sheet, in world units with y up: the layout of the
// art sheet. Each line is as tall as its tallest cell; a line wraps when the next cell would pass
// the right edge.

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace scenes {

class SheetLayout {
 public:
  /// Lines start at x = `left` and may reach x = `left + width`; the first line's top is `top`.
  /// `gap` separates cells on a line and lines from each other.
  SheetLayout(float left, float top, float width, float gap);

  /// The next cell of `size` (x right, y down the sheet); its rect has y at the cell's bottom.
  engine::Rect NextCell(engine::Vector2 size);
  /// Ends the current line (if it holds anything); the next cell starts a fresh one.
  void NewLine();
  /// Ends the current line and leaves `space` before the next one.
  void Skip(float space);

  /// Top of the line the next cell goes on.
  float lineTop() const { return m_lineTop; }
  /// Lowest y any cell reaches so far (the top while empty).
  float bottom() const { return m_lineTop - m_lineHeight; }
  /// Rightmost x any cell reaches so far (the left edge while empty).
  float right() const { return m_right; }
  float left() const { return m_left; }
  float width() const { return m_width; }

 private:
  float m_left;
  float m_width;
  float m_gap;
  float m_x;
  float m_lineTop;
  float m_lineHeight = 0.0f;
  float m_right;
};

}  // namespace scenes
