/*
 * Switches between the four tabs of the tuning screen and handles leaving it. Awake binds the
 * buttons to the public actions, and the four Enable methods all go through EnableTab, which
 * recolours the tab buttons and swaps the panels. Back asks the scene manager to save and loads
 * the exit scene if no message comes back; otherwise the error box opens, and its OK button leads
 * to the same exit scene.
 */
#include "tuning/menus/TuningMenuManager.h"

#include <array>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tuning/menus/TuningSceneManager.h"
#include "ui/SceneLoader.h"

namespace UI::Menus {

void TuningMenuManager::EnablePaintMenu() { EnableTab(Tab::Paint); }
void TuningMenuManager::EnableColorsMenu() { EnableTab(Tab::Colors); }
void TuningMenuManager::EnablePartsMenu() { EnableTab(Tab::Parts); }
void TuningMenuManager::EnablePerformanceMenu() { EnableTab(Tab::Performance); }

void TuningMenuManager::EnableTab(Tab tab) {
  // Both arrays are indexed by the Tab value, so their order must match the enum: Tab::Parts is 2
  // and picks partsButton and partsMenu. A new tab needs a place in all three.
  const std::array<engine::Image*, 4> buttons = {paintButton.get(), colorsButton.get(), partsButton.get(),
                                                 performanceButton.get()};
  const std::array<engine::GameObject*, 4> menus = {paintMenu.get(), colorsMenu.get(), partsMenu.get(),
                                                    performanceMenu.get()};
  const auto open = static_cast<std::size_t>(tab);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->color = i == open ? normalColor : disabledColor;
  // The others close first, so a menu that opens sees the car as the closing one left it.
  for (std::size_t i = 0; i < menus.size(); ++i)
    if (menus[i] && i != open) menus[i]->SetActive(false);
  if (menus[open]) menus[open]->SetActive(true);
}

void TuningMenuManager::Back() {
  // An empty message means success, and it is also the result when no scene manager is set, so the
  // player can still leave.
  const std::string message = sceneManager ? sceneManager->SaveCar() : std::string();
  if (message.empty()) {
    GameUI::SceneLoader::LoadScene(kExitScene);
    // Without this return the error box would open on a successful save too.
    return;
  }
  if (errorMenuText) errorMenuText->SetText(message);
  if (errorMenu) errorMenu->SetActive(true);
}

void TuningMenuManager::ErrorMenuOk() {
  if (errorMenu) errorMenu->SetActive(false);
  // Leaves without another attempt to save, so a failing save cannot keep the player in this
  // scene.
  GameUI::SceneLoader::LoadScene(kExitScene);
}

void TuningMenuManager::Awake() {
  const engine::Ref<TuningMenuManager> self(this);
  auto bind = [&](engine::Button* button, void (TuningMenuManager::*action)()) {
    // The listener copies self and action because bind's own parameters are gone by the time of a
    // click. An unset button is skipped, which is what makes the controls optional.
    if (button) button->onClick.AddListener([self, action] { if (self) ((*self).*action)(); });
  };
  auto buttonOn = [](const engine::Ref<engine::Image>& image) {
    // The tab fields refer to images, so the clickable button is looked up on the same object; the
    // result may be null, which bind accepts.
    return image ? image->gameObject().GetComponent<engine::Button>() : nullptr;
  };
  bind(buttonOn(paintButton), &TuningMenuManager::EnablePaintMenu);
  bind(paintShortcutButton.get(), &TuningMenuManager::EnablePaintMenu);
  bind(buttonOn(colorsButton), &TuningMenuManager::EnableColorsMenu);
  bind(buttonOn(partsButton), &TuningMenuManager::EnablePartsMenu);
  bind(buttonOn(performanceButton), &TuningMenuManager::EnablePerformanceMenu);
  bind(backButton.get(), &TuningMenuManager::Back);
  bind(errorMenuOkButton.get(), &TuningMenuManager::ErrorMenuOk);
}

void TuningMenuManager::Start() { EnablePerformanceMenu(); }

void TuningMenuManager::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("sceneManager", sceneManager);
  r.ReadComponent("paintButton", paintButton);
  r.ReadComponent("colorsButton", colorsButton);
  r.ReadComponent("partsButton", partsButton);
  r.ReadComponent("performanceButton", performanceButton);
  r.ReadObject("paintMenu", paintMenu);
  r.ReadObject("colorsMenu", colorsMenu);
  r.ReadObject("partsMenu", partsMenu);
  r.ReadObject("performanceMenu", performanceMenu);
  r.ReadObject("errorMenu", errorMenu);
  r.ReadComponent("errorMenuText", errorMenuText);
  r.ReadComponent("backButton", backButton);
  r.ReadComponent("paintShortcutButton", paintShortcutButton);
  r.ReadComponent("errorMenuOkButton", errorMenuOkButton);
  r.Read("normalColor", normalColor);
  r.Read("disabledColor", disabledColor);
}

}  // namespace UI::Menus
