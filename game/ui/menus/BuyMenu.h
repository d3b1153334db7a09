#pragma once
// The confirmation panel for buying one item with the player's money: the item's name, a
// description, the price line and the icon on both sides, with buy and cancel buttons. Buying
// takes the price from the money when it suffices and flashes the money display green, or red when
// it does not; the caller hears once per opening, just before the panel hides, whether it was bought.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace UI::Menus {

class BuyMenu : public engine::Component {
 public:
  /// Told true when the item was bought, false when cancelled or when the money was short.
  using BuySelected = std::function<void(bool result)>;

  engine::Ref<engine::Text> name;
  engine::Ref<engine::Image> leftIcon;
  engine::Ref<engine::Image> rightIcon;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> price;
  /// The buttons, wired to BuyClicked and CancelClicked on waking; optional (code may call them).
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Button> cancelButton;
  BuySelected buySelected;
  std::int32_t itemPrice = 0;

  /// Shows the panel for one item; `handler` hears the answer of this opening.
  void EnableMenu(const std::string& itemName, const std::string& itemDescription, std::int32_t price,
                  std::shared_ptr<engine::Sprite> icon, BuySelected handler);
  /// Buys when the money suffices, tells the handler and hides the panel. Nothing while hidden.
  void BuyClicked();
  /// Tells the handler false and hides the panel; the money is never touched. Nothing while hidden.
  void CancelClicked();

  /// The price line: the localised "price" and the amount with grouped thousands ("Price: $ 1,500").
  static std::string PriceLine(std::int32_t amount);

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;

 private:
  // Tells this opening's handler (once), then hides the panel.
  void Close(bool result);
};

}  // namespace UI::Menus
