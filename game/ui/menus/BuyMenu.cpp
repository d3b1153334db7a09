/*
 * Runs one purchase offer from opening to answer. EnableMenu stores the price and handler and
 * fills the widgets, then a click on either button ends in Close, which reports the result and
 * hides the panel. The price shown and the price charged both come from itemPrice, and the panel's
 * active state decides whether a click counts.
 */
#include "ui/menus/BuyMenu.h"

#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "settings/MainSettings.h"
#include "ui/MoneyGUI.h"
#include "ui/menus/MenuTexts.h"

namespace UI::Menus {

void BuyMenu::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("name", name);
  reader.ReadComponent("leftIcon", leftIcon);
  reader.ReadComponent("rightIcon", rightIcon);
  reader.ReadComponent("description", description);
  reader.ReadComponent("price", price);
  reader.ReadComponent("buyButton", buyButton);
  reader.ReadComponent("cancelButton", cancelButton);
}

void BuyMenu::Awake() {
  // The listeners hold a Ref and test it, so a click after this panel is destroyed does nothing.
  const engine::Ref<BuyMenu> self(this);
  if (buyButton) buyButton->onClick.AddListener([self] {
    if (self) self->BuyClicked();
  });
  if (cancelButton) cancelButton->onClick.AddListener([self] {
    if (self) self->CancelClicked();
  });
}

std::string BuyMenu::PriceLine(std::int32_t amount) {
  return Localised("price") + ": $ " + engine::NumberFormat::Format(amount, "###,###,##0");
}

void BuyMenu::EnableMenu(const std::string& itemName, const std::string& itemDescription, std::int32_t price_,
                         std::shared_ptr<engine::Sprite> icon, BuySelected handler) {
  // Replaces a handler still waiting from an earlier opening, without calling it.
  buySelected = std::move(handler);
  itemPrice = price_;
  if (name) name->SetText(itemName);
  if (description) description->SetText(itemDescription);
  if (price) price->SetText(PriceLine(itemPrice));
  if (leftIcon) leftIcon->sprite = icon;
  if (rightIcon) rightIcon->sprite = icon;
  gameObject().SetActive(true);
}

void BuyMenu::BuyClicked() {
  using GameSettings::MainSettings;
  if (!gameObject().activeSelf()) return;  // nothing is on offer while the panel is hidden
  const int money = MainSettings::money();
  // Money equal to the price is enough and leaves 0; with 1,000 against a price of 1,500 the
  // signal is red and the money stays at 1,000.
  if (money < itemPrice) {
    GameUI::MoneyGUI::MoneySignal(engine::Color(1, 0, 0, 1));
    Close(false);
    return;
  }
  // Paid before Close, so the handler already sees the reduced money.
  MainSettings::SetMoney(money - itemPrice);
  GameUI::MoneyGUI::MoneySignal(engine::Color(0, 1, 0, 1));
  Close(true);
}

void BuyMenu::CancelClicked() {
  if (gameObject().activeSelf()) Close(false);
}

void BuyMenu::Close(bool result) {
  // Taken out first, so a second click before the panel hides cannot answer twice.
  BuySelected handler = std::move(buySelected);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  buySelected = nullptr;
  const engine::Ref<BuyMenu> self(this);
  if (handler) handler(result);
  // The handler may have changed the scene, and this panel gone with it.
  if (self) gameObject().SetActive(false);
}

}  // namespace UI::Menus
