/*
 * The game settings hold the chosen car and map; this code passes them to the selection menu as
 * the starting index and redraws the cards after each accepted answer. Both choices take the same
 * path: a Change method opens the menu with a callback, the callback applies the index, and
 * ShowChoice reads the settings again. The car pictures and figures come from one CarChoice, made
 * on first use and kept by the menu.
 */
#include "ui/menus/MainMenuUI.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "ui/PopupMenu.h"
#include "ui/SceneLoader.h"
#include "ui/menus/MenuTexts.h"
#include "ui/menus/SelectionMenu.h"

namespace UI::Menus {

using GameSettings::MainSettings;

void MainMenuUI::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("selectionMenu", selectionMenu);
  reader.ReadObject("proUserLabel", proUserLabel);
  reader.ReadComponent("popupMenu", popupMenu);
  reader.ReadAsset("moneyIcon", moneyIcon);
  reader.ReadComponent("changeCarButton", changeCarButton);
  reader.ReadComponent("changeMapButton", changeMapButton);
  reader.ReadComponent("carImage", carImage);
  reader.ReadComponent("carName", carName);
  reader.ReadComponent("carDetails", carDetails);
  reader.ReadComponent("mapImage", mapImage);
  reader.ReadComponent("mapName", mapName);
  reader.Read("carPictureWidth", carPictureWidth);
  reader.Read("carPictureHeight", carPictureHeight);
  carPictureWidth = std::clamp(carPictureWidth, 16, 2048);
  carPictureHeight = std::clamp(carPictureHeight, 16, 2048);
}

void MainMenuUI::Awake() {
  // The listeners hold a reference they test before use, so a click that arrives after this menu
  // is gone does nothing.
  const engine::Ref<MainMenuUI> self(this);
  if (changeCarButton) changeCarButton->onClick.AddListener([self] {
    if (self) self->ChangeCar();
  });
  if (changeMapButton) changeMapButton->onClick.AddListener([self] {
    if (self) self->ChangeScene();
  });
}

void MainMenuUI::Start() {
  if (proUserLabel) proUserLabel->SetActive(true);
  ShowChoice();
}

CarChoice& MainMenuUI::cars() {
  // Made late because the picture size comes from Deserialize; a change to carPictureWidth or
  // carPictureHeight after the first call has no effect.
  if (!m_cars) m_cars = std::make_unique<CarChoice>(carPictureWidth, carPictureHeight);
  return *m_cars;
}

void MainMenuUI::ChangeCar() {
  if (!selectionMenu || MainSettings::cars().empty()) return;
  // The items go over in the order of the car list, so the index that comes back can be used as a
  // car index directly.
  selectionMenu->EnableMenu(MainSettings::selectedCar(), cars().Items(),
                            [self = engine::Ref<MainMenuUI>(this)](int car) {
                              if (self) self->OncarSelected(car);
                            },
                            selectionMenu->imageWidth, SelectionMenu::SelectionType::Buy);
}

void MainMenuUI::OncarSelected(int car) {
  // The cancel answer must stop here, before it is applied as an index.
  if (car == -1) return;
  CarChoice::Apply(car);
  ShowChoice();
}

void MainMenuUI::ChangeScene() {
  if (!selectionMenu || MainSettings::maps().empty()) return;
  // Maps carry just a picture. Their released flag needs no value, since SelectionMenu looks at it
  // in the Buy mode alone.
  std::vector<BuyableObjectsInfo> items;
  for (const MainSettings::Map& map : MainSettings::maps()) items.emplace_back().image = map.image;
  selectionMenu->EnableMenu(MainSettings::selectedMap(), std::move(items),
                            [self = engine::Ref<MainMenuUI>(this)](int map) {
                              if (self) self->OnSceneSelected(map);
                            },
                            selectionMenu->imageWidth, SelectionMenu::SelectionType::Selection);
}

void MainMenuUI::OnSceneSelected(int map) {
  if (map == -1) return;
  MainSettings::SetSelectedMap(map);
  ShowChoice();
}

void MainMenuUI::ShowChoice() {
  const auto& carList = MainSettings::cars();
  if (!carList.empty()) {
    // The stored index may lie outside the list, so it is clamped: with 5 cars a stored 7 shows
    // car 4. The settings themselves stay as they are, and an empty list leaves its card
    // untouched.
    const int car = std::clamp(MainSettings::selectedCar(), 0, static_cast<int>(carList.size()) - 1);
    if (carImage) {
      carImage->sprite = cars().Portrait(car).picture;
      carImage->preserveAspect = true;
    }
    if (carName) carName->SetText(CarChoice::NameOf(car));
    if (carDetails) carDetails->SetText(cars().Details(car));
  }
  const auto& mapList = MainSettings::maps();
  if (!mapList.empty()) {
    const int map = std::clamp(MainSettings::selectedMap(), 0, static_cast<int>(mapList.size()) - 1);
    if (mapImage) {
      const std::string& path = mapList[static_cast<std::size_t>(map)].image;
      // A map without a picture clears the image, so the previous map's picture does not stay on
      // the card.
      mapImage->sprite = path.empty() ? nullptr : engine::Sprite::Load(path);
      mapImage->preserveAspect = true;
    }
    // Players count from 1, so map 0 is shown with the number 1.
    if (mapName) mapName->SetText(Localised("map") + " " + std::to_string(map + 1));
  }
}

void MainMenuUI::GoToTuning() { GameUI::SceneLoader::LoadScene("tuning_scene"); }
void MainMenuUI::PlayGame() { GameUI::SceneLoader::LoadScene("scene_01"); }
void MainMenuUI::PlayMultiplayerGame() { GameUI::SceneLoader::LoadScene("multiplayer_lobby"); }

}  // namespace UI::Menus
