#pragma once
// Turns a horizontal scroll view into a carousel: the cell nearest to the centre counts as selected,
// the cells away from the centre shrink, and once no finger drags and the strip has slowed down the
// strip glides so that one cell sits exactly in the centre. It can also jump or glide to a cell.
// The mouse wheel glides one cell per notch, for desktops without a touch screen.
//
// Geometry: C the content's width, V the view port's width, n cells, s the layout's spacing and x
// the content's local x. Cell 0 is centred at x = H := C / 2 - V / 2, cell k at H - p * k with the
// pitch p := s + (C - s * (n - 1)) / n.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace UI::Menus {

class ItemsSnap : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IScrollHandler {
 public:
  /// Scale of the cells that are not at the centre (designer range 0.1 to 1).
  float backItemsScale = 0.8f;
  /// Time constant of the glide, in seconds.
  float snapLerp = 0.2f;
  /// The glide runs only while the scroll view's horizontal speed is at most this (UI units/s).
  float minScrollVelocityToSnap = 40.0f;
  /// The cell nearest to the centre, recomputed every frame while there are two cells or more.
  int selectedItem = 0;
  /// The cells in strip order; callers may replace them (the selection menu hands its own).
  std::vector<engine::Ref<engine::RectTransform>> items;
  /// The cell to glide to, -1 for none.
  int targetItem = -1;
  /// A finger is dragging the strip.
  bool dragging = false;
  /// The scroll view on this object and its content's layout, found on creation.
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::HorizontalLayoutGroup> layout;

  /// items := the rectangles of the content's children, in child order.
  void UpdateItems();
  /// Jumps at once so that cell `item` is centred; callers pass an index below the cell count.
  void SelectItem(int item);
  /// Glides to cell `item`; an index outside the cells is ignored.
  void SelectItemSmooth(int item);

  /// The content's local x that centres cell `item` (H - p * item); 0 without a content.
  float PositionOf(int item);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  /// One notch away from the user glides to the next cell, one towards the user to the previous.
  void OnScroll(engine::PointerEventData& eventData) override;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Strip {
    float contentWidth = 0.0f;
    float viewWidth = 0.0f;
    float spacing = 0.0f;
    float home() const { return contentWidth * 0.5f - viewWidth * 0.5f; }
  };
  // The widths the geometry needs; false without a scroll view and a content.
  bool MeasureStrip(Strip& out);
  // The fractional cell under the centre for content position x, never beyond the last cell.
  float CellUnderCentre(const Strip& strip, float x) const;
  void ScaleCells(float cell);
  void Glide(int target);
};

}  // namespace UI::Menus
