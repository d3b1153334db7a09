#pragma once
// The main menu: choosing (and buying) the car and choosing the map through the selection menu,
// and the ways to the race, the tuning scene and the multiplayer lobby. Its two cards show the
// choice: the selected car in its own paint with its figures, and the selected map.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/menus/CarChoice.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace GameUI {
class PopupMenu;
}

namespace UI::Menus {

class SelectionMenu;

class MainMenuUI : public engine::Component {
 public:
  engine::Ref<SelectionMenu> selectionMenu;
  /// A label shown on the main menu from its first activation.
  engine::Ref<engine::GameObject> proUserLabel;
  /// Scene references the menu's operations do not use.
  engine::Ref<GameUI::PopupMenu> popupMenu;
  std::shared_ptr<engine::Sprite> moneyIcon;
  /// The buttons, wired on waking to ChangeCar and ChangeScene; optional.
  engine::Ref<engine::Button> changeCarButton;
  engine::Ref<engine::Button> changeMapButton;
  /// The cards; each optional.
  engine::Ref<engine::Image> carImage;
  engine::Ref<engine::Text> carName;
  engine::Ref<engine::Text> carDetails;
  engine::Ref<engine::Image> mapImage;
  engine::Ref<engine::Text> mapName;
  /// Pixel size of the cars' pictures.
  int carPictureWidth = 480;
  int carPictureHeight = 240;

  /// Opens the car choice in the buy mode on the selected car.
  void ChangeCar();
  /// Opens the map choice on the selected map.
  void ChangeScene();
  void GoToTuning();
  void PlayGame();
  void PlayMultiplayerGame();
  /// The selection menu's answers: the chosen index, -1 when cancelled (nothing changes then).
  void OncarSelected(int car);
  void OnSceneSelected(int map);
  /// Shows the selected car and map on the cards.
  void ShowChoice();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  CarChoice& cars();

  std::unique_ptr<CarChoice> m_cars;
};

}  // namespace UI::Menus
