/*
 * Each frame the content's position becomes a fractional cell number, which gives the selected
 * cell and the scales; once the strip is nearly at rest, the content moves a step towards a
 * centred cell. Drags, wheel notches and SelectItemSmooth leave just a flag or a target for Update
 * to act on. PositionOf turns a cell into a position and CellUnderCentre does the reverse, so both
 * must follow the same geometry.
 */
#include "ui/menus/ItemsSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace UI::Menus {

void ItemsSnap::Deserialize(const engine::FieldReader& reader) {
  reader.Read("backItemsScale", backItemsScale);
  reader.Read("snapLerp", snapLerp);
  reader.Read("minScrollVelocityToSnap", minScrollVelocityToSnap);
  backItemsScale = std::clamp(backItemsScale, 0.1f, 1.0f);
}

void ItemsSnap::Awake() {
  scrollRect = GetComponent<engine::ScrollRect>();
  if (scrollRect && scrollRect->content) layout = scrollRect->content->GetComponent<engine::HorizontalLayoutGroup>();
  UpdateItems();
}

void ItemsSnap::UpdateItems() {
  items.clear();
  if (!scrollRect || !scrollRect->content) return;
  engine::Transform& content = scrollRect->content->transform();
  for (int i = 0; i < content.childCount(); ++i)
    if (auto* cell = content.GetChild(i)->gameObject().GetComponent<engine::RectTransform>()) items.emplace_back(cell);
}

bool ItemsSnap::MeasureStrip(Strip& out) {
  if (!scrollRect || !scrollRect->content) return false;
  out.contentWidth = scrollRect->content->rect().width;
  out.viewWidth = scrollRect->viewRect().rect().width;
  out.spacing = layout ? layout->spacing : 0.0f;
  return true;
}

float ItemsSnap::PositionOf(int item) {
  Strip strip;
  // The empty check keeps n from being zero below. Three cells of 250 with spacing 20 in a view of
  // 250 give C = 790, home 270 and pitch 20 + 750 / 3 = 270, so cell 1 is centred at x = 0.
  if (!MeasureStrip(strip) || items.empty()) return 0.0f;
  const float n = static_cast<float>(items.size());
  const float pitch = strip.spacing + (strip.contentWidth - strip.spacing * (n - 1.0f)) / n;
  return strip.home() - pitch * static_cast<float>(item);
}

void ItemsSnap::SelectItem(int item) {
  if (items.empty() || !scrollRect || !scrollRect->content) return;
  selectedItem = item;
  engine::RectTransform& content = *scrollRect->content;
  content.SetLocalPosition({PositionOf(item), content.localPosition().y, 0.0f});
}

void ItemsSnap::SelectItemSmooth(int item) {
  if (item >= 0 && item < static_cast<int>(items.size())) targetItem = item;
}

void ItemsSnap::OnBeginDrag(engine::PointerEventData&) { dragging = true; }
void ItemsSnap::OnEndDrag(engine::PointerEventData&) { dragging = false; }

void ItemsSnap::OnScroll(engine::PointerEventData& eventData) {
  // The scroll view reads a notch away from the user as a move towards the later cells; so do we.
  const float notches = std::fabs(eventData.scrollDelta.y) >= std::fabs(eventData.scrollDelta.x)
                            ? eventData.scrollDelta.y
                            : -eventData.scrollDelta.x;
  if (notches == 0.0f) return;
  // Counting from a pending target lets quick notches add up: two from cell 2 lead to 4 before the
  // strip has reached 3.
  const int from = targetItem >= 0 ? targetItem : selectedItem;
  const int last = static_cast<int>(items.size()) - 1;
  SelectItemSmooth(std::clamp(from + (notches > 0.0f ? 1 : -1), 0, std::max(last, 0)));
}

float ItemsSnap::CellUnderCentre(const Strip& strip, float x) const {
  const float n = static_cast<float>(items.size());
  const float home = strip.home();
  // A content no wider than the view would make the divisor below zero or negative.
  if (home <= 0.0f) return 0.0f;
  // 2H / (n - 1) is the cell pitch of a strip laid out as the selection menu builds it.
  const float a = std::fabs(x - home) / (2.0f * home / (n - 1.0f));
  return std::min(a, n - 1.0f);
}

// At cell 1.25 with backItemsScale 0.8, cell 1 gets 0.75 * 0.2 + 0.8 = 0.95 and cell 2 gets 0.85.
// On a whole number floor and ceiling coincide, and the first branch gives full scale.
void ItemsSnap::ScaleCells(float cell) {
  const int floorCell = static_cast<int>(std::floor(cell));
  const int ceilCell = static_cast<int>(std::ceil(cell));
  const float t = cell - static_cast<float>(floorCell);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    engine::RectTransform* rect = items[i].get();
    if (!rect) continue;
    float scale = backItemsScale;
    if (i == floorCell)
      scale = (1.0f - t) * (1.0f - backItemsScale) + backItemsScale;
    else if (i == ceilCell)
      scale = t * (1.0f - backItemsScale) + backItemsScale;
    rect->SetLocalScale({scale, scale, scale});
  }
}

void ItemsSnap::Glide(int target) {
  engine::RectTransform& content = *scrollRect->content;
  // The step is a share of the remaining way: 0.02 s at snapLerp 0.2 covers a tenth of it. The
  // clamp keeps a long frame from overshooting; a snapLerp of 0 or less jumps.
  const float k = snapLerp > 0.0f ? engine::Mathf::Clamp01(engine::Time::deltaTime() / snapLerp) : 1.0f;
  const engine::Vector3 from = content.localPosition();
  const engine::Vector3 to{PositionOf(target), from.y, 0.0f};
  content.SetLocalPosition(from + (to - from) * k);
}

void ItemsSnap::Update() {
  // CellUnderCentre divides by n - 1, so it needs two cells.
  if (items.size() < 2) return;
  Strip strip;
  if (!MeasureStrip(strip)) return;
  const float cell = CellUnderCentre(strip, scrollRect->content->localPosition().x);
  selectedItem = engine::Mathf::RoundToInt(cell);  // halves go to the even neighbour
  ScaleCells(cell);

  if (dragging || std::fabs(scrollRect->velocity().x) > minScrollVelocityToSnap) return;
  // A target is dropped once it is the nearest cell; the glide then goes on to that cell as the
  // selected one.
  int target = selectedItem;
  if (targetItem >= 0 && targetItem != selectedItem)
    target = targetItem;
  else if (targetItem == selectedItem)
    targetItem = -1;
  Glide(target);
}

}  // namespace UI::Menus
