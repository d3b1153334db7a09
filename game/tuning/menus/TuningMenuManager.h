#pragma once
// The tuning screen's frame: four tabs (paint, colours, parts, performance), each showing its
// menu panel with its tab button lit and the others dimmed, a back control that saves the car
// before it leaves for the main menu, and the error box a failed save opens instead.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class TuningSceneManager;

namespace UI::Menus {

class TuningMenuManager : public engine::Component {
 public:
  static constexpr const char* kExitScene = "main_menu";

  engine::Ref<TuningSceneManager> sceneManager;
  /// The tab buttons' images; a click on one (a button on the same object) opens its tab.
  engine::Ref<engine::Image> paintButton, colorsButton, partsButton, performanceButton;
  engine::Ref<engine::GameObject> paintMenu, colorsMenu, partsMenu, performanceMenu;
  engine::Ref<engine::GameObject> errorMenu;
  engine::Ref<engine::Text> errorMenuText;
  /// Optional controls bound to Back() and ErrorMenuOk().
  engine::Ref<engine::Button> backButton, errorMenuOkButton;
  /// Optional control inside another menu that opens the paint tab (the colours tab's paint
  /// sub-panel has one).
  engine::Ref<engine::Button> paintShortcutButton;
  /// The open tab's button colour, and the other tabs'.
  engine::Color normalColor = engine::Color::white();
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

  void EnablePaintMenu();
  void EnableColorsMenu();
  void EnablePartsMenu();
  void EnablePerformanceMenu();
  /// Saves the car; leaves for the main menu on success, shows the error box otherwise.
  void Back();
  /// Hides the error box and leaves for the main menu anyway.
  void ErrorMenuOk();

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  /// Opens the performance tab, the one the scene starts on.
  void Start() override;

 private:
  enum class Tab { Paint, Colors, Parts, Performance };
  void EnableTab(Tab tab);
};

}  // namespace UI::Menus
