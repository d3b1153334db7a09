#pragma once
// The game's one generic chooser: a strip of pictures that snaps to one item at a time, a select
// and a cancel button. A caller hands it a list of items and a handler; the handler hears the
// chosen index when the menu closes, or -1 on cancel. In the buy mode items not yet released are
// drawn grey with a lock and a price, and selecting one opens the buy menu instead; an item bought
// there is marked released in the list and chosen at once. The cells are rebuilt at every opening.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/BuyableObjectsInfo.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace GameUI {
class MessageMenu;
}

namespace UI::Menus {

class BuyMenu;
class ItemsSnap;

class SelectionMenu : public engine::Component {
 public:
  enum class SelectionType { Selection = 0, Buy = 1 };
  static constexpr engine::EnumName<SelectionType> kSelectionTypeNames[] = {{"Selection", SelectionType::Selection},
                                                                           {"Buy", SelectionType::Buy}};
  /// Hears the chosen index, or -1 when the menu was cancelled.
  using OnItemSelected = std::function<void(int)>;

  /// The objects of one built cell; lockImage and price are none for an item that needs no buying.
  struct SelectionItem {
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> details;
  };

  engine::Ref<BuyMenu> buyMenu;
  engine::Ref<GameUI::MessageMenu> messageMenu;
  /// The strip that holds the cells, and its visible window (one cell wide).
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> viewPort;
  engine::Ref<engine::Text> selectButtonText;
  engine::Ref<engine::Image> selectButtonImage;
  engine::Ref<ItemsSnap> itemsSnap;
  /// The buttons, wired to Select and Cancel on waking; optional (code may call them).
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::Button> cancelButton;
  std::shared_ptr<engine::Sprite> lockedTexture;
  /// Font resource path of names and prices; empty for the default font.
  std::string textsFont;
  engine::Color textsColor = engine::Color(1, 1, 1, 1);
  std::shared_ptr<engine::Sprite> correctIcon;
  std::shared_ptr<engine::Sprite> moneyIcon;
  bool unlockInSequence = false;
  int nameTextScale = 28;
  int priceTextScale = 22;
  int detailsTextScale = 20;
  /// Default cell width and the gap between cells, in UI units.
  int imageWidth = 250;
  int itemsSpace = 30;

  std::vector<BuyableObjectsInfo> items;
  OnItemSelected onItemSelected;
  std::vector<SelectionItem> guiItems;
  int beginItem = 0;
  int currentWidth = 0;
  SelectionType currentType = SelectionType::Selection;

  /// Opens the menu with cells `imageWidth` wide; see the next form.
  void EnableMenu(int begin, std::vector<BuyableObjectsInfo> itemsList, OnItemSelected handler, SelectionType type);
  /// Opens the menu on `begin` (a negative index shows the first item) with cells `customWidth`
  /// wide. An empty list or a handler missing is logged and the menu stays closed; a begin index
  /// beyond the list shows the last item.
  void EnableMenu(int begin, std::vector<BuyableObjectsInfo> itemsList, OnItemSelected handler, int customWidth,
                  SelectionType type);
  /// The select button: chooses the centred item, or asks to buy it first.
  void Select();
  /// The cancel button: the handler hears -1 and the menu hides.
  void Cancel();
  /// A tap on cell `item`: selects it when it is centred, else glides the strip to it.
  void SelectItem(int item);
  /// The buy menu's answer for the centred item.
  void BuyMenuClosed(bool result);
  /// Rebuilds the cells from `items`; called by EnableMenu.
  void UpdateGUI();

  /// The size a picture gets in a cell `cellWidth` wide: its own width, never wider than the cell,
  /// with its aspect ratio kept; a square of the cell without a picture.
  static engine::Vector2 PictureSize(const engine::Sprite* picture, float cellWidth);
  /// The price shown on a locked cell ("Price: 1,500 coins").
  static std::string PriceText(int price);

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;

 private:
  void BuildCell(int index, bool showPrice);
  // Calls the handler with `index` and hides the menu.
  void Close(int index);
  int CentredItem() const;

  std::vector<engine::Ref<engine::GameObject>> m_cellObjects;
};

}  // namespace UI::Menus
