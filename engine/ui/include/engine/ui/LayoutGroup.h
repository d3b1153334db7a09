#pragma once
// Places the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), `spacing` apart inside `padding`, every frame before they are drawn.
// Children keep their own size unless the group controls it; the row as a whole and each child
// across it are placed by `childAlignment`. Children are anchored to the group's top-left corner.
// With childForceExpand the spare room is shared out: as bigger cells around children of their
// own size, or, when the group controls the size, as bigger children.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/ICanvasElement.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ICanvasElement {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  /// Last child first.
  bool reverseArrangement = false;

  bool isVertical() const { return m_vertical; }
  /// Size the children need along each axis, padding included.
  Vector2 preferredSize();

  /// Places the children now (the UI pass calls it every frame).
  void Rebuild() override;

  void Deserialize(const FieldReader& reader) override;

 protected:
  explicit LayoutGroup(bool vertical) : m_vertical(vertical) {}

 private:
  std::vector<RectTransform*> Children() const;
  float Alignment(int axis) const;
  void LayOutAxis(const std::vector<RectTransform*>& children, int axis);

  bool m_vertical;
};

}  // namespace engine
