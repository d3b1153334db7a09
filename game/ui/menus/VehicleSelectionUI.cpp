/*
 * Links the scene's selection menu to the list of cars. Start opens the choice, the menu hands an
 * index to OnCarSelected, and that stores the choice and loads nextScene. Without a menu or any
 * cars, nextScene is loaded at once instead.
 */
#include "ui/menus/VehicleSelectionUI.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "settings/MainSettings.h"
#include "ui/SceneLoader.h"
#include "ui/menus/SelectionMenu.h"

namespace UI::Menus {

using GameSettings::MainSettings;

void VehicleSelectionUI::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("selectionMenu", selectionMenu);
  reader.Read("nextScene", nextScene);
  reader.Read("carPictureWidth", carPictureWidth);
  reader.Read("carPictureHeight", carPictureHeight);
  // Bounds whatever the data gives: a width of 0 becomes 16 and one of 5000 becomes 2048.
  carPictureWidth = std::clamp(carPictureWidth, 16, 2048);
  carPictureHeight = std::clamp(carPictureHeight, 16, 2048);
}

void VehicleSelectionUI::Start() { OpenChoice(); }

void VehicleSelectionUI::OpenChoice() {
  if (!selectionMenu || MainSettings::cars().empty()) {
    engine::Log::Error("VehicleSelectionUI: no selection menu or no car to choose; back to " + nextScene + ".");
    GameUI::SceneLoader::LoadScene(nextScene);
    return;
  }
  if (!m_cars) m_cars = std::make_unique<CarChoice>(carPictureWidth, carPictureHeight);
  // The handler holds a Ref and tests it, since the menu may answer after this component is gone.
  selectionMenu->EnableMenu(MainSettings::selectedCar(), m_cars->Items(),
                            [self = engine::Ref<VehicleSelectionUI>(this)](int car) {
                              if (self) self->OnCarSelected(car);
                            },
                            SelectionMenu::SelectionType::Buy);
}

// A cancel takes the same path, so Apply is also called with -1.
void VehicleSelectionUI::OnCarSelected(int car) {
  CarChoice::Apply(car);
  GameUI::SceneLoader::LoadScene(nextScene);
}

}  // namespace UI::Menus
