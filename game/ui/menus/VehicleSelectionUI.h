#pragma once
// The car selection scene, where the race's exit leads: the car choice opens at once on the
// selected car (buying allowed), and choosing a car or cancelling returns to the main menu.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/menus/CarChoice.h"

namespace UI::Menus {

class SelectionMenu;

class VehicleSelectionUI : public engine::Component {
 public:
  engine::Ref<SelectionMenu> selectionMenu;
  /// Where a choice or a cancel leads.
  std::string nextScene = "main_menu";
  int carPictureWidth = 480;
  int carPictureHeight = 240;

  /// Opens the car choice; the scene does so on its first frame.
  void OpenChoice();
  /// The selection menu's answer: stores a chosen car, then leaves for nextScene either way.
  void OnCarSelected(int car);

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;

 private:
  std::unique_ptr<CarChoice> m_cars;
};

}  // namespace UI::Menus
