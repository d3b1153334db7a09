/*
 * Places a group's children in a row or a column by writing their RectTransforms. Rebuild takes
 * one list of the children that count and lays it out on x and then on y, where LayOutAxis treats
 * the group's main axis as a run of cells and the other axis as separate placements. PlaceChild
 * turns each result into anchors, size and position. The main axis follows m_vertical, and sizes
 * come from the children's current rects.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "Axis.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Anchors the child to the group's top-left corner on `axis` and puts its leading edge `pos` in
// from the group's leading edge (left, or top), with `size` along the axis.
void PlaceChild(RectTransform& child, int axis, float pos, float size) {
  // Both anchors land on one point of the axis, so the size delta there equals the full size. The
  // other axis keeps its values, and each setter runs only on a real change because it re-syncs
  // rects below the child.
  Vector2 min = child.anchorMin(), max = child.anchorMax();
  At(min, axis) = At(max, axis) = axis == 0 ? 0.0f : 1.0f;
  if (min != child.anchorMin() || max != child.anchorMax()) child.SetAnchors(min, max);
  Vector2 sd = child.sizeDelta();
  if (At(sd, axis) != size) {
    At(sd, axis) = size;
    child.SetSizeDelta(sd);
  }
  Vector2 ap = child.anchoredPosition();
  // Positions refer to the pivot, and y grows upwards. With pos 10, size 40 and a pivot of 0.5, x
  // becomes 30 and y becomes -30.
  const float want = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
  if (At(ap, axis) != want) {
    At(ap, axis) = want;
    child.SetAnchoredPosition(ap);
  }
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject().children()) {
    // Inactive children and those about to be destroyed take up no room and no spacing.
    if (!ch->activeInHierarchy() || ch->destroyPending()) continue;
    if (RectTransform* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
  }
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

float LayoutGroup::Alignment(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // The enum is read as a 3 by 3 grid, row by row: value 5 gives 5 % 3 = 2, so 1.0 on x, and 5 / 3
  // = 1, so 0.5 on y.
  return 0.5f * float(axis == 0 ? a % 3 : a / 3);
}

Vector2 LayoutGroup::preferredSize() {
  const auto children = Children();
  Vector2 out{padding.horizontal(), padding.vertical()};
  const int along = m_vertical ? 1 : 0;
  float sum = 0.0f, across = 0.0f;
  for (RectTransform* c : children) {
    const Vector2 s = c->rect().size();
    sum += At(s, along);
    across = std::max(across, At(s, 1 - along));
  }
  // The size is unsigned, so an empty list must not reach the subtraction. Three children of 50
  // with spacing 10 need 170 plus padding.
  if (!children.empty()) sum += spacing * float(children.size() - 1);
  At(out, along) += sum;
  At(out, 1 - along) += across;
  return out;
}

void LayoutGroup::Rebuild() {
  const auto children = Children();
  // LayOutAxis divides by the number of children and subtracts one from it, so it must not get an
  // empty list.
  if (children.empty()) return;
  LayOutAxis(children, 0);
  LayOutAxis(children, 1);
}

void LayoutGroup::LayOutAxis(const std::vector<RectTransform*>& children, int axis) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const float size = At(rt->rect().size(), axis);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float padStart = axis == 0 ? padding.left : padding.top;
  const float padTotal = axis == 0 ? padding.horizontal() : padding.vertical();
  const float align = Alignment(axis);

  if ((axis == 1) == m_vertical) {
    // Along the row: one after the other.
    float total = padTotal + spacing * float(children.size() - 1);
    for (RectTransform* c : children) total += At(c->rect().size(), axis);
    const float surplus = size - total;
    float pos = padStart, extra = 0.0f;
    // With size 310, padding 20, spacing 10 and three children of 50, the total is 190 and the
    // surplus 120: expanding adds 40 to each cell, otherwise an alignment of 0.5 shifts the row by
    // 60. Without a surplus the row starts at the padding and may run past the end.
    if (surplus > 0.0f) {
      if (expand)
        extra = surplus / float(children.size());
      else
        pos += surplus * align;
    }
    for (RectTransform* c : children) {
      const float childSize = At(c->rect().size(), axis);
      const float cell = childSize + extra;
      if (control)
        PlaceChild(*c, axis, pos, cell);
      else
        PlaceChild(*c, axis, pos + (cell - childSize) * align, childSize);
      pos += cell + spacing;
    }
    return;
  }
  // Across the row: each child on its own.
  const float inner = size - padTotal;
  for (RectTransform* c : children) {
    const float childSize = At(c->rect().size(), axis);
    // A child larger than the inner space keeps its size, and the alignment then decides on which
    // side it sticks out.
    const float required = expand ? std::max(childSize, inner) : childSize;
    const float start = padStart + (size - padTotal - required) * align;
    if (control)
      PlaceChild(*c, axis, start, required);
    else
      PlaceChild(*c, axis, start + (required - childSize) * align, childSize);
  }
}

void LayoutGroup::Deserialize(const FieldReader& reader) {
  const FieldReader p = reader.Child("padding");
  p.Read("left", padding.left);
  p.Read("right", padding.right);
  p.Read("top", padding.top);
  p.Read("bottom", padding.bottom);
  reader.Read("spacing", spacing);
  reader.ReadEnum("childAlignment", childAlignment, kTextAnchorNames);
  reader.Read("childControlWidth", childControlWidth);
  reader.Read("childControlHeight", childControlHeight);
  reader.Read("childForceExpandWidth", childForceExpandWidth);
  reader.Read("childForceExpandHeight", childForceExpandHeight);
  reader.Read("reverseArrangement", reverseArrangement);
}

}  // namespace engine
