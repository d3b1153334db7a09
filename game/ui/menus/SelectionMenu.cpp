/*
 * EnableMenu takes over a list of items and a handler, shows the menu, and has UpdateGUI build one
 * cell per item and pass the cells to ItemsSnap, which tracks the centred one. A tap or the select
 * button leads to Select, which either closes with the centred index or sends a locked item
 * through the buy menu first. Each way out passes through Close, which reports to the handler and
 * then hides the menu. Items, cells and the snap's list share one index, so their order must stay
 * the same.
 */
#include "ui/menus/SelectionMenu.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MessageMenu.h"
#include "ui/menus/BuyMenu.h"
#include "ui/menus/ItemsSnap.h"
#include "ui/menus/MenuTexts.h"

namespace UI::Menus {

namespace {

using engine::RectTransform;
using engine::Vector2;

// Halves the brightness of a locked item's picture and leaves its opacity alone.
const engine::Color kLockedTint(0.5f, 0.5f, 0.5f, 1.0f);

// The item's picture: the one made at run time, else the one its path names, else none.
std::shared_ptr<engine::Sprite> PictureOf(const BuyableObjectsInfo& item) {
  if (item.picture) return item.picture;
  if (item.image.empty()) return nullptr;
  return engine::Sprite::Load(item.image);
}

RectTransform* Child(const char* name, RectTransform* parent, Vector2 size, Vector2 position) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

}  // namespace

void SelectionMenu::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("buyMenu", buyMenu);
  reader.ReadComponent("messageMenu", messageMenu);
  reader.ReadComponent("content", content);
  reader.ReadComponent("viewPort", viewPort);
  reader.ReadComponent("selectButtonText", selectButtonText);
  reader.ReadComponent("selectButtonImage", selectButtonImage);
  reader.ReadComponent("itemsSnap", itemsSnap);
  reader.ReadComponent("selectButton", selectButton);
  reader.ReadComponent("cancelButton", cancelButton);
  reader.ReadAsset("lockedTexture", lockedTexture);
  reader.Read("textsFont", textsFont);
  reader.Read("textsColor", textsColor);
  reader.ReadAsset("correctIcon", correctIcon);
  reader.ReadAsset("moneyIcon", moneyIcon);
  reader.Read("unlockInSequence", unlockInSequence);
  reader.Read("nameTextScale", nameTextScale);
  reader.Read("priceTextScale", priceTextScale);
  reader.Read("detailsTextScale", detailsTextScale);
  reader.Read("imageWidth", imageWidth);
  reader.Read("itemsSpace", itemsSpace);
  // The width is the default cell size, and a strip of cells without width could not be laid out.
  if (imageWidth < 1) {
    reader.Warn("imageWidth", "must be at least 1; 250 is used");
    imageWidth = 250;
  }
}

void SelectionMenu::Awake() {
  const engine::Ref<SelectionMenu> self(this);
  if (selectButton) selectButton->onClick.AddListener([self] {
    if (self) self->Select();
  });
  if (cancelButton) cancelButton->onClick.AddListener([self] {
    if (self) self->Cancel();
  });
}

void SelectionMenu::EnableMenu(int begin, std::vector<BuyableObjectsInfo> itemsList, OnItemSelected handler,
                               SelectionType type) {
  EnableMenu(begin, std::move(itemsList), std::move(handler), imageWidth, type);
}

void SelectionMenu::EnableMenu(int begin, std::vector<BuyableObjectsInfo> itemsList, OnItemSelected handler,
                               int customWidth, SelectionType type) {
  // Checked before any member changes, so a refused call leaves the earlier list and handler in
  // place.
  if (itemsList.empty() || !handler) {
    engine::Log::Error("SelectionMenu.EnableMenu: needs at least one item and a handler; the menu stays closed.");
    return;
  }
  currentWidth = std::max(customWidth, 1);
  currentType = type;
  items = std::move(itemsList);
  onItemSelected = std::move(handler);
  beginItem = begin;
  gameObject().SetActive(true);
  UpdateGUI();
  // Has to follow UpdateGUI, which sets the content's width and the snap's cells that the position
  // is computed from. The start index is clamped: with 5 items, -1 gives 0 and 9 gives 4.
  if (itemsSnap) itemsSnap->SelectItem(std::clamp(beginItem, 0, static_cast<int>(items.size()) - 1));
  if (selectButtonText) selectButtonText->SetText(Localised("select"));
  if (selectButtonImage) selectButtonImage->sprite = correctIcon;
}

// Shrinks a picture that is too wide and keeps its proportions, but does not enlarge a small one:
// 480 x 240 in a cell of 250 becomes 250 x 125, while 100 x 50 stays. Without a usable picture the
// result is a square of the cell's width, which still gives the texts a place; the width test also
// guards the division.
Vector2 SelectionMenu::PictureSize(const engine::Sprite* picture, float cellWidth) {
  if (!picture || picture->rect().width <= 0.0f) return {cellWidth, cellWidth};
  const engine::Rect& r = picture->rect();
  const float width = std::min(r.width, cellWidth);
  return {width, r.height / r.width * width};
}

std::string SelectionMenu::PriceText(int price) {
  return Localised("price") + ": " + engine::NumberFormat::Format(price, "#,###,##0") + " " + Localised("coins");
}

void SelectionMenu::UpdateGUI() {
  // Hidden at once so this frame's layout no longer places them; gone at the end of the frame.
  for (const engine::Ref<engine::GameObject>& old : m_cellObjects)
    if (old) {
      old->SetActive(false);
      engine::Object::Destroy(old.get());
    }
  m_cellObjects.clear();
  guiItems.clear();
  if (!content || !viewPort) {
    engine::Log::Error("SelectionMenu.UpdateGUI: the menu has no content or view port.");
    return;
  }
  const int n = static_cast<int>(items.size());
  const float w = static_cast<float>(currentWidth);
  viewPort->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
  // Four cells of 250 with a space of 20 make 4 * 250 + 3 * 20 = 1060, as there is one gap fewer
  // than cells.
  const float stripWidth = static_cast<float>(n) * w + static_cast<float>(itemsSpace) * static_cast<float>(n - 1);
  content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, stripWidth);
  // Centres cell 0, in line with ItemsSnap::PositionOf(0): a strip of 1060 in a view of 250 starts
  // at 530 - 125 = 405.
  content->SetLocalPosition({stripWidth * 0.5f - w * 0.5f, content->localPosition().y, 0.0f});
  // The snapping assumes cells placed itemsSpace apart.
  if (auto* layout = content->GetComponent<engine::HorizontalLayoutGroup>()) layout->spacing = static_cast<float>(itemsSpace);

  // With unlockInSequence the first locked item alone shows its price, because the later ones
  // cannot be bought yet: of released, locked, locked, cell 1 gets a price and cell 2 just the
  // lock. Otherwise each locked item shows one.
  bool showPrice = true;
  for (int i = 0; i < n; ++i) {
    const bool locked = currentType == SelectionType::Buy && !items[i].released;
    BuildCell(i, locked && showPrice);
    if (locked) showPrice = showPrice && !unlockInSequence;
  }
  // The cells come from guiItems and not from the content's children, since the old cells remain
  // children until the frame ends and would shift the indices.
  if (itemsSnap) {
    itemsSnap->items.clear();
    for (const SelectionItem& cell : guiItems) itemsSnap->items.push_back(cell.parent);
  }
}

// Builds one cell around the picture's centre: name above, details below, lock and price on top.
// The index is captured by value in the button's listener, so a cell is valid just for the list it
// was built from.
void SelectionMenu::BuildCell(int index, bool showPrice) {
  const BuyableObjectsInfo& record = items[index];
  const float w = static_cast<float>(currentWidth);
  SelectionItem cell;
  RectTransform* parent = Child("Item", content.get(), {w, w}, {0, 0});
  cell.parent = parent;
  m_cellObjects.emplace_back(&parent->gameObject());
  auto* button = parent->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([self = engine::Ref<SelectionMenu>(this), index] {
    if (self) self->SelectItem(index);
  });

  const std::shared_ptr<engine::Sprite> picture = PictureOf(record);
  const Vector2 pictureSize = PictureSize(picture.get(), w);
  RectTransform* imageRect = Child("Image", parent, pictureSize, {0, 0});
  auto* image = imageRect->gameObject().AddComponent<engine::Image>();
  image->sprite = picture;
  image->raycastTarget = false;
  const bool locked = currentType == SelectionType::Buy && !record.released;
  if (locked) image->color = kLockedTint;
  cell.image = image;
  button->targetGraphic = image;

  // An invisible square over the whole cell takes the taps, whatever the picture's shape.
  auto* hitArea = Child("Image", parent, {w, w}, {0, 0})->gameObject().AddComponent<engine::Image>();
  hitArea->color = engine::Color(0, 0, 0, 0);

  // Texts do not take part in hit tests, so a tap on one still reaches the cell's hit area.
  auto makeText = [this](RectTransform* rect, int size, const std::string& value) {
    auto* text = rect->gameObject().AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->fontSize = size;
    text->font = textsFont;
    text->fontStyle = engine::Text::FontStyle::Bold;
    text->color = textsColor;
    text->raycastTarget = false;
    text->SetText(value);
    return text;
  };
  // The name's lower edge meets the picture's top: for a picture 125 high and a nameTextScale of
  // 20 the height is 28 and the centre lies at 62.5 + 14 = 76.5.
  const float nameHeight = static_cast<float>(nameTextScale + 8);
  cell.text = makeText(Child("Name", parent, {350, nameHeight}, {0, pictureSize.y * 0.5f + nameHeight * 0.5f}),
                       nameTextScale, record.name);
  if (!record.details.empty()) {
    const float height = static_cast<float>(detailsTextScale + 8);
    // Half a font size is left as a gap under the picture: with a height of 125 and a
    // detailsTextScale of 16 the centre lies 62.5 + 12 + 8 = 82.5 down.
    const float below = pictureSize.y * 0.5f + height * 0.5f + static_cast<float>(detailsTextScale) * 0.5f;
    cell.details = makeText(Child("Details", parent, {350, height}, {0, -below}),
                            detailsTextScale, record.details);
  }

  if (locked) {
    // Created without a size, because SetNativeSize below takes it from the lock's sprite.
    RectTransform* lockRect = Child("Lock Image", parent, {0, 0}, imageRect->anchoredPosition());
    auto* lock = lockRect->gameObject().AddComponent<engine::Image>();
    lock->sprite = lockedTexture;
    lock->raycastTarget = false;
    lock->SetNativeSize();
    cell.lockImage = lock;
    if (showPrice) {
      const float priceHeight = static_cast<float>(nameTextScale + 4);
      const float lockHeight = lockedTexture ? lockedTexture->rect().height : 0.0f;
      // Half of both heights puts the price directly under the lock: 24 and 64 give a centre 44
      // lower. A missing lock sprite counts as height 0.
      const Vector2 at = lockRect->anchoredPosition() - Vector2{0, (priceHeight + lockHeight) * 0.5f};
      cell.price = makeText(Child("Price Text", parent, {w, priceHeight}, at), priceTextScale, PriceText(record.price));
    }
  }
  // ItemsSnap rescales the cells each frame from two cells up; a single cell keeps this scale.
  parent->SetLocalScale({1, 1, 1});
  guiItems.push_back(cell);
}

int SelectionMenu::CentredItem() const {
  const int selected = itemsSnap ? itemsSnap->selectedItem : 0;
  // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs ordered
  // bounds. Callers must still check for emptiness before they index with the result.
  return std::clamp(selected, 0, std::max(static_cast<int>(items.size()) - 1, 0));
}

void SelectionMenu::SelectItem(int item) {
  engine::Log::Info("select Item.");
  if (!itemsSnap) return;
  // A tap on the centred cell confirms it; a tap on another one makes the strip glide there, so
  // choosing a side cell takes two taps.
  if (item == itemsSnap->selectedItem)
    Select();
  else if (item >= 0 && item < static_cast<int>(guiItems.size()))
    itemsSnap->targetItem = item;
}

void SelectionMenu::Select() {
  if (items.empty()) return;
  const int s = CentredItem();
  if (currentType == SelectionType::Buy && !items[s].released) {
    // The test for s > 0 comes first, so the first item has no predecessor to wait for and items[s
    // - 1] stays in range.
    if (unlockInSequence && s > 0 && !items[s - 1].released) {
      if (messageMenu)
        messageMenu->Enable(Localised("release_previous"), Localised("release_previous_description"));
      else
        engine::Log::Error("SelectionMenu: no message menu to ask for the previous item first.");
      return;
    }
    if (!buyMenu) {
      engine::Log::Error("SelectionMenu: no buy menu for a locked item.");
      return;
    }
    // The answer comes later through BuyMenuClosed; until then this menu stays open and the
    // handler has heard nothing.
    buyMenu->EnableMenu(items[s].name, Localised("buy_new_item"), items[s].price, moneyIcon,
                        [self = engine::Ref<SelectionMenu>(this)](bool result) {
                          if (self) self->BuyMenuClosed(result);
                        });
    return;
  }
  Close(s);
}

// A refused purchase leaves the menu open for another choice. After an accepted one the flag
// changes in this menu's own list alone; the handler learns of it just by the index.
void SelectionMenu::BuyMenuClosed(bool result) {
  if (!result || items.empty()) return;
  const int s = CentredItem();
  items[s].released = true;
  Close(s);
}

void SelectionMenu::Cancel() { Close(-1); }

void SelectionMenu::Close(int index) {
  // Calling a local copy keeps the function alive while it runs, even if the handler opens this
  // menu again and replaces onItemSelected, or destroys the menu.
  const OnItemSelected handler = onItemSelected;
  const engine::Ref<SelectionMenu> self(this);
  if (handler) handler(index);
  // The handler may have changed the scene, and this menu gone with it.
  if (self) gameObject().SetActive(false);
}

}  // namespace UI::Menus
