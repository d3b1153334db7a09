#pragma once
// The paint tab of the tuning scene: the player chooses a paintable panel of the car, a stamp (a
// brush, a decal or a sticker, through a mode chooser and the selection menu), a colour and an
// intensity, then paints by touching the paint area; the texture painter does the painting. Clear
// takes the chosen panel back to its plain colour; undo and redo walk the painter's history.
// Stickers keep their own colours, so they grey out the colour and intensity controls.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "common/BuyableObjectsInfo.h"
#include "tuning/menus/TagIcon.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Toggle;
}  // namespace engine
namespace GameUI {
class RoundSlider;
class UIDeactivator;
}
class BuyableAssetsCollection;
class PaintableObject;
class TexturePainter2;
class TuningManager;

namespace UI::Menus {

class ColorSelection;
class SelectionMenu;

class PaintMenu : public engine::Component {
 public:
  enum class PaintMode : std::int32_t { Brushes = 0, Decals = 1, Stickers = 2 };
  using PartIcon = TagIcon;

  /// The car's tuning manager; set by the tuning scene.
  engine::Ref<TuningManager> tuningManager;
  engine::Ref<TexturePainter2> texturePainter;
  /// The paint area: a press starts painting, a release stops it, a drag moves the marker.
  engine::Ref<engine::RectTransform> paintTouchSensor;
  engine::Ref<ColorSelection> colorSelection;
  /// The list chooser for panels and stamps.
  engine::Ref<SelectionMenu> selectionMenu;
  /// The painting controls, shown only while a panel is chosen.
  engine::Ref<engine::RectTransform> mainButtons;
  /// Marker shown where the finger is.
  engine::Ref<engine::RectTransform> touchPos;
  engine::Ref<engine::Image> colorButtonImage;
  engine::Ref<engine::Image> decalButtonImage;
  /// The intensity control, 0..1.
  engine::Ref<GameUI::RoundSlider> intensityRoundSlider;
  engine::Ref<engine::RectTransform> intensityBarFill;
  engine::Ref<engine::Toggle> constantToggle;
  engine::Ref<engine::RectTransform> paintModeChooser;
  std::shared_ptr<BuyableAssetsCollection> brushes, decals, stickers;
  engine::Ref<GameUI::UIDeactivator> constantButtonDeactivator, intensityButtonDeactivator, colorButtonDeactivator;
  std::vector<PartIcon> partsIcon;
  /// Optional controls bound to the operations of the same name; the mode buttons pick 0, 1, 2.
  engine::Ref<engine::Button> changeSelectedButton, changeDecalButton, colorButton, clearButton, undoButton, redoButton;
  engine::Ref<engine::Button> brushesButton, decalsButton, stickersButton;

  // Run-time state.
  std::vector<engine::Ref<PaintableObject>> paintableObjects;
  std::vector<BuyableObjectsInfo> partsInfo;
  int selected = -1;
  int selectedDecal = 0;
  engine::Ref<PaintableObject> selectedObj;
  /// The larger side of the stamp image as laid out, canvas units.
  float startDecalImageSize = 0.0f;
  PaintMode targetPaintMode = PaintMode::Decals;
  PaintMode currentPaintMode = PaintMode::Decals;

  /// The panel list for the selection menu: localised panel names and their icons.
  std::vector<BuyableObjectsInfo> BuildPartsInfo() const;
  /// Opens the selection menu on the car's panels, starting at the chosen one.
  void ChangeSelected();
  void PaintableObjectSelectionHandler(int item);
  /// Shows the mode chooser.
  void ChangeDecal();
  /// Opens the selection menu on `mode`'s stamps and hides the mode chooser.
  void PaintModeChosen(PaintMode mode);
  void DecalSelectionHandler(int item);
  /// Opens the picker on the painter's colour.
  void ChangeColor();
  void ColorSelectedHandler(const engine::Color& color);
  void SetConstant(bool value);
  void SetIntensity(float value);
  /// Intensity from the dial: the painter's intensity and the intensity bar.
  void IntensityChanged(float value);
  /// Shows the touch marker at the first touch (screen pixels).
  void UpdateTouchPos();
  /// Fills the chosen panel white as an undo step and gives it back its plain colour.
  void Clear();
  void Undo();
  void Redo();
  /// The collection of `mode`'s stamps (may be null).
  const std::shared_ptr<BuyableAssetsCollection>& Stamps(PaintMode mode) const;
  /// The size the stamp button shows `sprite` at: fit in a square of startDecalImageSize.
  engine::Vector2 StampImageSize(const engine::Sprite& sprite) const;

  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// The entry `index` of `list` as a sprite; null when it is none.
  static std::shared_ptr<engine::Sprite> StampSprite(BuyableAssetsCollection& list, int index);
  void SetDecal(const std::shared_ptr<engine::Sprite>& sprite);
  void ShowMainButtons(bool shown);
  /// Panel `obj`'s index in paintableObjects, -1 when absent.
  int IndexOf(const PaintableObject* obj) const;
  void AfterRestore(PaintableObject* restored, bool painted);
  void BindControls();
  void BindTouchSensor();

 private:
  // The intensity dial's value (1 without a dial) and its subscription.
  float SliderIntensity() const;
  std::uint64_t m_intensityListener = 0;
};

}  // namespace UI::Menus
