#include "scenes/art_sheet/SheetLayout.h"

#include <algorithm>

namespace scenes {

SheetLayout::SheetLayout(float left, float top, float width, float gap)
    : m_left(left), m_width(width), m_gap(gap), m_x(left), m_lineTop(top), m_right(left) {}

engine::Rect SheetLayout::NextCell(engine::Vector2 size) {
  // A cell wider than the sheet still gets a line of its own rather than an endless wrap.
  if (m_x > m_left && m_x + size.x > m_left + m_width) NewLine();
  engine::Rect cell{m_x, m_lineTop - size.y, size.x, size.y};
  m_x += size.x + m_gap;
  m_right = std::max(m_right, cell.x + cell.width);
  if (size.y > m_lineHeight) m_lineHeight = size.y;
  return cell;
}

void SheetLayout::NewLine() {
  if (m_x == m_left) return;
  m_lineTop -= m_lineHeight + m_gap;
  m_lineHeight = 0.0f;
  m_x = m_left;
}

void SheetLayout::Skip(float space) {
  NewLine();
  m_lineTop -= space;
}

}  // namespace scenes
