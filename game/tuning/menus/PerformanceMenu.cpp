/*
 * Sells performance levels for a car and shows the fitted ones as bars. Awake binds the part
 * buttons to their indexes, and Start fetches the part list from the tuning manager and sizes the
 * bars. A click goes through SelectPart to a confirmation popup, whose answer arrives in
 * PopupMenuResultHandler; that takes the money, raises the level in the menu's own list and passes
 * it to the tuning manager. selectedPart carries the choice from the click to the answer.
 */
#include "tuning/menus/PerformanceMenu.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "settings/MainSettings.h"
#include "ui/menus/MenuTexts.h"
#include "ui/PopupMenu.h"

using GameSettings::MainSettings;

namespace UI::Menus {

namespace {
struct PartTexts {
  const char* name;
  const char* description;
};
// Indexed by part number, so the rows must keep the same order as the buttons in Awake and the
// icons in IconOf.
constexpr PartTexts kTexts[PerformanceMenu::kParts] = {{"motor", "motor_commentary"},
                                                       {"transmission", "transmission_commentary"},
                                                       {"turbo", "turbo_commentary"},
                                                       {"nitro", "nitro_commentary"},
                                                       {"tires", "tires_commentary"}};

// Gives the bar `width` and puts its left edge where its parent's anchor is.
void SizeBar(engine::RectTransform* bar, float width) {
  if (!bar) return;
  bar->SetSizeDelta({width, bar->sizeDelta().y});
  // Moving by half the width keeps the left edge in place for a bar with a centred pivot: a width
  // of 30 gives x = 15, so the bar spans 0 to 30.
  bar->SetAnchoredPosition({width * 0.5f, bar->anchoredPosition().y});
}

engine::RectTransform* ChildRect(engine::RectTransform& button, const char* path) {
  engine::Transform* t = button.transform().Find(path);
  return t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void PerformanceMenu::Awake() {
  buttons = {motorButton, transmissionButton, turboButton, nitroButton, tiresButton};
  const engine::Ref<PerformanceMenu> self(this);
  for (int p = 0; p < kParts; ++p) {
    auto& rect = buttons[static_cast<std::size_t>(p)];
    if (!rect) continue;
    if (auto* button = rect->gameObject().GetComponent<engine::Button>())
      button->onClick.AddListener([self, p] { if (self) self->SelectPart(p); });
  }
}

void PerformanceMenu::Start() {
  if (tuningManager) performanceParts = tuningManager->GetPerformanceParts();
  UpdateLevelBars();
}

// The fitted level indexes the price of the one after it: with selected = 1 the result is
// prices[1], the cost of going from level 1 to level 2. An unknown part, or a level outside the
// price list, gives 0.
int PerformanceMenu::NextPrice(int p) const {
  if (!Known(p)) return 0;
  const auto& part = performanceParts[static_cast<std::size_t>(p)];
  if (part.selected < 0 || part.selected >= static_cast<int>(part.prices.size())) return 0;
  return part.prices[static_cast<std::size_t>(part.selected)];
}

void PerformanceMenu::SelectPart(int p) {
  if (!Known(p)) return;
  const auto& part = performanceParts[static_cast<std::size_t>(p)];
  // A part at its top level has nothing left to sell, so no popup opens and selectedPart keeps its
  // former value.
  if (part.selected >= part.count) return;
  selectedPart = p;
  if (!popupMenu) return;
  const std::string title = Localised("buy") + " " + Localised(kTexts[p].name);
  const std::string description = Localised(kTexts[p].description) + "\r\n" + Localised("price") + ": " +
                                  engine::NumberFormat::Format(NextPrice(p), "#,##0") + "R$";
  const engine::Ref<PerformanceMenu> self(this);
  popupMenu->EnableMenu(title, description, IconOf(p), [self](bool accepted) { if (self) self->PopupMenuResultHandler(accepted); },
                        GameUI::PopupMenu::MenuTypes::Corfirmation);
}

void PerformanceMenu::PopupMenuResultHandler(bool accepted) {
  if (!accepted || !Known(selectedPart)) return;
  auto& part = performanceParts[static_cast<std::size_t>(selectedPart)];
  // Tested again because the answer comes through a callback after the offer, and the increment
  // below must not take the level past part.count.
  if (part.selected >= part.count) return;
  const int price = NextPrice(selectedPart);
  // Having exactly the price is enough: 500 against a price of 500 goes through and leaves 0.
  if (MainSettings::money() < price) {
    if (popupMenu) {
      const engine::Ref<PerformanceMenu> self(this);
      popupMenu->EnableMenu(Localised("no_money"), Localised("no_money_commentary"), moneyIcon,
                            [self](bool accepted) { if (self) self->PopupMenuMsgResultHandler(accepted); },
                            GameUI::PopupMenu::MenuTypes::Message);
    }
    return;
  }
  MainSettings::SetMoney(MainSettings::money() - price);
  // This changes the menu's own list, which UpdateLevelBars reads, so it has to come before the
  // bars are resized. The tuning manager receives the new level itself, not the step.
  ++part.selected;
  if (tuningManager) tuningManager->SetPerformancePart(part.part, part.selected);
  UpdateLevelBars();
}

void PerformanceMenu::PopupMenuMsgResultHandler(bool /*accepted*/) {}

void PerformanceMenu::UpdateLevelBars() {
  for (const auto& part : performanceParts) {
    // The button is found by the entry's part value, not by its place in the list. A negative
    // value becomes a huge index here, so the one upper bound check covers both ends.
    const auto index = static_cast<std::size_t>(part.part);
    if (index < buttons.size() && buttons[index]) UpdateLevelBar(*buttons[index], part);
  }
}

void PerformanceMenu::UpdateLevelBar(engine::RectTransform& button, const TuningManager::PerformancePartInfo& part) {
  // With barWidth 10, count 5 and selected 2, the background becomes 50 wide and the fill 20.
  SizeBar(ChildRect(button, "Level Bar/Background"), barWidth * static_cast<float>(part.count));
  SizeBar(ChildRect(button, "Level Bar/Fill"), barWidth * static_cast<float>(part.selected));
  if (engine::Transform* t = button.transform().Find("Level Text"))
    if (auto* text = t->gameObject().GetComponent<engine::Text>())
      text->SetText(part.selected >= part.count ? Localised("max_level")
                                                : Localised("level") + " " + std::to_string(part.selected));
}

std::shared_ptr<engine::Sprite> PerformanceMenu::IconOf(int p) const {
  const std::shared_ptr<engine::Sprite> icons[kParts] = {motorIcon, transmissionIcon, turboIcon, nitroIcon, tireIcon};
  return p >= 0 && p < kParts ? icons[p] : nullptr;
}

void PerformanceMenu::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("tuningManager", tuningManager);
  r.ReadComponent("motorButton", motorButton);
  r.ReadComponent("transmissionButton", transmissionButton);
  r.ReadComponent("turboButton", turboButton);
  r.ReadComponent("nitroButton", nitroButton);
  r.ReadComponent("tiresButton", tiresButton);
  r.ReadAsset("motorIcon", motorIcon);
  r.ReadAsset("transmissionIcon", transmissionIcon);
  r.ReadAsset("turboIcon", turboIcon);
  r.ReadAsset("nitroIcon", nitroIcon);
  r.ReadAsset("tireIcon", tireIcon);
  r.ReadAsset("moneyIcon", moneyIcon);
  r.ReadComponent("popupMenu", popupMenu);
  r.Read("barWidth", barWidth);
}

}  // namespace UI::Menus
