/*
 * Shows the car's colour slots as a strip of buttons and carries colours from the picker back to
 * the car. The button index ties the steps together: it selects an entry of colorsList, stays in
 * selectedColor while the picker is open, and goes to SetVehicleColor with each reported colour.
 * Start finds the tuning manager and builds the first strip, and later enables build it again.
 */
#include "tuning/menus/ColorsMenu.h"

#include <stdexcept>

#include "engine/core/FieldReader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tuning/menus/ButtonStrip.h"
#include "ui/SelectionBackground.h"
#include "ui/menus/ColorSelection.h"
#include "vehicles/car/CarBehavior.h"

namespace UI::Menus {

void ColorsMenu::EnableColorChooser(int index) {
  if (index < 0 || index >= static_cast<int>(colorsList.size())) return;
  // Set before the picker opens, so that a colour it reports is sent to this slot and not to the
  // one edited before.
  selectedColor = index;
  const TuningManager::VehicleColor& slot = *colorsList[static_cast<std::size_t>(index)];
  const engine::Ref<ColorsMenu> self(this);
  if (colorSelection)
    colorSelection->EnableMenu(
        slot.currentColor, [self](const engine::Color& c) { if (self) self->ColorChanged(c); },
        [self] { if (self) self->OnColorsMenuClosed(); }, slot.acceptLightness(), slot.acceptAlpha());
  // The flag is set only when a car was there to light, and a second press on the lights slot does
  // not switch them on again.
  if (slot.tag == VehicleTags::Tags::Lights && !lightsEnabled && tuningManager)
    if (auto* car = tuningManager->carBehavior()) {
      car->EnableLights();
      lightsEnabled = true;
    }
}

void ColorsMenu::ColorChanged(const engine::Color& color) {
  if (tuningManager) tuningManager->SetVehicleColor(selectedColor, color);
}

// Leaves the lights alone unless this menu switched them on. The flag is cleared even when the
// manager or car is gone, so the next edit starts afresh.
void ColorsMenu::OnColorsMenuClosed() {
  if (!lightsEnabled) return;
  if (tuningManager)
    if (auto* car = tuningManager->carBehavior()) car->DisableLights();
  lightsEnabled = false;
}

void ColorsMenu::EnablePaintPanel() { ShowPanel(false); }
void ColorsMenu::EnableColorsPanel() { ShowPanel(true); }

void ColorsMenu::ShowPanel(bool colours) {
  if (colorsPainel) colorsPainel->gameObject().SetActive(colours);
  if (paintPainel) paintPainel->gameObject().SetActive(!colours);
  if (selectionBackground) selectionBackground->SetTarget(colours ? colorsButton.get() : paintButton.get());
}

// Callers check tuningManager first, as it is used here without a test. The old buttons go before
// the list is replaced, because their indices belong to the old list.
void ColorsMenu::BuildButtons() {
  ButtonStrip::Clear(buttonsInstances);
  colorsList = tuningManager->GetColorsList();
  if (!buttonTemplate || !colorsContentView) throw std::runtime_error("ColorsMenu: no button template or strip is set.");
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  // One entry is pushed for every slot, icon or not, so that button i always stands for
  // colorsList[i].
  for (const auto* slot : colorsList) sprites.push_back(TagIcon::Find(icons, slot->tag));
  const engine::Ref<ColorsMenu> self(this);
  // buttonsWidth is passed by reference: it is -1 for the first build, which stores the measured
  // width, and later builds reuse that.
  ButtonStrip::Build(*buttonTemplate, *colorsContentView, sprites, buttonsSpace, buttonsWidth,
                     [self](int i) { if (self) self->EnableColorChooser(i); }, buttonsInstances);
}

void ColorsMenu::Awake() {
  const engine::Ref<ColorsMenu> self(this);
  auto bind = [&](const engine::Ref<engine::RectTransform>& rect, void (ColorsMenu::*show)()) {
    if (!rect) return;
    if (auto* button = rect->gameObject().GetComponent<engine::Button>())
      button->onClick.AddListener([self, show] { if (self) ((*self).*show)(); });
  };
  bind(colorsButton, &ColorsMenu::EnableColorsPanel);
  bind(paintButton, &ColorsMenu::EnablePaintPanel);
}

void ColorsMenu::Start() {
  tuningManager = vehicle ? vehicle->GetComponent<TuningManager>() : nullptr;
  if (!tuningManager) throw std::runtime_error("This vehicle does not have a \"TuningManager\" component.");
  BuildButtons();
}

void ColorsMenu::OnEnable() {
  // The tab always opens on its colours, whichever sub-panel it was left on.
  if (colorsPainel && paintPainel) EnableColorsPanel();
  // On the first enable the manager is normally not found yet, so this is skipped and Start does
  // the building.
  if (tuningManager) BuildButtons();
}

void ColorsMenu::Deserialize(const engine::FieldReader& r) {
  r.ReadObject("vehicle", vehicle);
  r.ReadAsset("buttonTemplate", buttonTemplate);
  r.ReadComponent("colorsContentView", colorsContentView);
  r.ReadComponent("colorsPainel", colorsPainel);
  r.ReadComponent("paintPainel", paintPainel);
  r.ReadComponent("colorsButton", colorsButton);
  r.ReadComponent("paintButton", paintButton);
  r.ReadComponent("colorSelection", colorSelection);
  r.ReadComponent("selectionBackground", selectionBackground);
  r.Read("buttonsSpace", buttonsSpace);
  TagIcon::ReadAll(r, "icons", icons);
}

}  // namespace UI::Menus
