/*
 * Turns the paint tab's controls into settings on the texture painter, which is given the panel,
 * stamp, colour, intensity and constant flag to use. Panels and stamps are chosen in two steps: a
 * button opens the selection menu, and the menu's callback applies the item index it reports.
 * Panel indices refer to paintableObjects, which OnEnable refills from the tuning manager;
 * selected and selectedObj describe the same panel and must change together. Awake adds the
 * listeners, and Start measures the stamp button and gives the painter its first stamp.
 */
#include "tuning/menus/PaintMenu.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "common/BuyableAssetsCollection.h"
#include "tuning/PaintableObject.h"
#include "tuning/TexturePainter2.h"
#include "tuning/TuningManager.h"
#include "ui/RoundSlider.h"
#include "ui/UIDeactivator.h"
#include "ui/menus/ColorSelection.h"
#include "ui/menus/MenuTexts.h"
#include "ui/menus/SelectionMenu.h"

namespace UI::Menus {

namespace {
void Show(const engine::Ref<engine::RectTransform>& rect, bool shown) {
  if (rect) rect->gameObject().SetActive(shown);
}
void Enable(const engine::Ref<GameUI::UIDeactivator>& deactivator, bool enabled) {
  if (deactivator) deactivator->SetUiEnabled(enabled);
}
}  // namespace

std::vector<BuyableObjectsInfo> PaintMenu::BuildPartsInfo() const {
  std::vector<BuyableObjectsInfo> items;
  // An empty reference still adds a blank item, because the index the menu reports is used
  // directly on paintableObjects; skipping one would shift every panel after it.
  for (const auto& panel : paintableObjects) {
    BuyableObjectsInfo item;
    if (panel) {
      item.name = Localised(VehicleTags::ToSaveString(panel->paintTag));
      if (const TagIcon* icon = TagIcon::FindEntry(partsIcon, panel->paintTag)) item.image = icon->spritePath;
    }
    item.released = true;
    items.push_back(std::move(item));
  }
  return items;
}

void PaintMenu::ChangeSelected() {
  if (!selectionMenu) return;
  partsInfo = BuildPartsInfo();
  const engine::Ref<PaintMenu> self(this);
  selectionMenu->EnableMenu(selected, partsInfo, [self](int item) { if (self) self->PaintableObjectSelectionHandler(item); },
                            SelectionMenu::SelectionType::Selection);
}

void PaintMenu::PaintableObjectSelectionHandler(int item) {
  // An index outside the list, such as -1, leaves the present panel chosen.
  if (item < 0 || item >= static_cast<int>(paintableObjects.size())) return;
  selected = item;
  selectedObj = paintableObjects[static_cast<std::size_t>(item)];
  if (texturePainter) texturePainter->SetPaintableObject(selectedObj.get());
  ShowMainButtons(true);
}

void PaintMenu::ChangeDecal() { Show(paintModeChooser, true); }

void PaintMenu::PaintModeChosen(PaintMode mode) {
  // Only the target mode changes here. currentPaintMode follows once a stamp has been picked, so
  // leaving the menu without a choice keeps the mode in use.
  targetPaintMode = mode;
  Show(paintModeChooser, false);
  const auto& list = Stamps(mode);
  if (!selectionMenu || !list) return;
  std::vector<BuyableObjectsInfo> items;
  // Items are added in the collection's order with none left out, so the reported index is also
  // the index StampSprite needs.
  for (const auto& entry : list->assets()) {
    BuyableObjectsInfo item;
    item.image = entry.assetPath;
    item.released = true;
    items.push_back(std::move(item));
  }
  const engine::Ref<PaintMenu> self(this);
  selectionMenu->EnableMenu(0, std::move(items), [self](int item) { if (self) self->DecalSelectionHandler(item); },
                            selectionMenu->imageWidth, SelectionMenu::SelectionType::Selection);
}

void PaintMenu::DecalSelectionHandler(int item) {
  if (item < 0) return;
  const auto& list = Stamps(targetPaintMode);
  if (!list) return;
  // The sprite is fetched before any state changes: if it can't be had, the old stamp, mode and
  // control states all stay as they were.
  auto sprite = StampSprite(*list, item);
  if (!sprite) return;
  selectedDecal = item;
  currentPaintMode = targetPaintMode;
  const bool sticker = currentPaintMode == PaintMode::Stickers;
  const bool brush = currentPaintMode == PaintMode::Brushes;
  Enable(constantButtonDeactivator, brush);
  Enable(intensityButtonDeactivator, !sticker);
  Enable(colorButtonDeactivator, !sticker);
  if (texturePainter) {
    // Constant painting needs both a brush and the toggle on; with a decal or a sticker it is off
    // whatever the toggle shows.
    texturePainter->constant = brush && constantToggle && constantToggle->isOn();
    // A sticker is painted at full intensity and in white, leaving the dial and the colour button
    // untouched. With the dial at 0.4, a sticker gets 1.0, and a decal picked after it gets 0.4
    // again together with the button's colour.
    texturePainter->intensity = sticker ? 1.0f : SliderIntensity();
    texturePainter->color = sticker || !colorButtonImage ? engine::Color::white() : colorButtonImage->color;
  }
  SetDecal(sprite);
}

void PaintMenu::SetDecal(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return;
  if (decalButtonImage) {
    decalButtonImage->sprite = sprite;
    decalButtonImage->rectTransform().SetSizeDelta(StampImageSize(*sprite));
  }
  if (texturePainter) texturePainter->SetDecal(sprite->texture());
}

// Scales the stamp so its larger side equals startDecalImageSize and its proportions stay. With a
// size of 80, a 200 x 100 texture gets the scale 80 / 200 = 0.4 and is shown at 80 x 40. The
// texture's size is preferred, and the sprite's rectangle is used only when there is no texture.
engine::Vector2 PaintMenu::StampImageSize(const engine::Sprite& sprite) const {
  const auto& texture = sprite.texture();
  const float w = texture ? static_cast<float>(texture->width()) : sprite.rect().width;
  const float h = texture ? static_cast<float>(texture->height()) : sprite.rect().height;
  const float larger = std::max(w, h);
  // A stamp without a size gets the full square, which also avoids dividing by zero.
  if (larger <= 0.0f) return {startDecalImageSize, startDecalImageSize};
  const float scale = startDecalImageSize / larger;
  return {w * scale, h * scale};
}

void PaintMenu::ChangeColor() {
  if (!colorSelection || !texturePainter) return;
  const engine::Ref<PaintMenu> self(this);
  // The close callback is left empty, as nothing here has to be undone when the picker closes. The
  // last two arguments accept lightness but not alpha.
  colorSelection->EnableMenu(texturePainter->color, [self](const engine::Color& c) { if (self) self->ColorSelectedHandler(c); },
                             {}, true, false);
}

// The button's image must follow the painter's colour, since DecalSelectionHandler reads the
// colour back from it after a sticker has set the painter to white.
void PaintMenu::ColorSelectedHandler(const engine::Color& color) {
  if (texturePainter) texturePainter->color = color;
  if (colorButtonImage) colorButtonImage->color = color;
}

void PaintMenu::SetConstant(bool value) {
  if (texturePainter) texturePainter->constant = value;
}

void PaintMenu::SetIntensity(float value) {
  if (texturePainter) texturePainter->intensity = value;
}

float PaintMenu::SliderIntensity() const { return intensityRoundSlider ? intensityRoundSlider->value() : 1.0f; }

// The bar is sized from its parent and moved by half its width. In a parent 200 wide, a value of
// 0.25 gives a width of 50 and an x of 25, so a bar with a centred pivot, anchored to the parent's
// left edge, covers 0 to 50 and grows to the right.
void PaintMenu::IntensityChanged(float value) {
  SetIntensity(value);
  if (!intensityBarFill) return;
  auto* parent = intensityBarFill->parentRect();
  if (!parent) return;
  const float width = parent->rect().width * value;
  intensityBarFill->SetSizeDelta({width, intensityBarFill->sizeDelta().y});
  intensityBarFill->SetAnchoredPosition({width * 0.5f, intensityBarFill->anchoredPosition().y});
}

void PaintMenu::UpdateTouchPos() {
  // With no touch reported the marker is neither shown nor moved. Only the first touch is
  // followed, so further fingers don't affect it.
  if (!touchPos || engine::Input::touchCount() <= 0) return;
  touchPos->gameObject().SetActive(true);
  const engine::Vector2 p = engine::Input::GetTouch(0).position;
  touchPos->SetPosition({p.x, p.y, 0.0f});
}

// The order matters: the white fill needs the painter to hold the panel still, so the panel is
// detached only afterwards. selectedObj is used up to SetPaintedTexture and is therefore emptied
// after it, along with the index.
void PaintMenu::Clear() {
  if (!texturePainter || !selectedObj) return;
  texturePainter->FillColor(engine::Color::white());
  texturePainter->SetPaintableObject(nullptr);
  selectedObj->SetPaintedTexture(false);
  ShowMainButtons(false);
  selectedObj = nullptr;
  selected = -1;
}

void PaintMenu::Undo() {
  if (!texturePainter) return;
  // Filled in by the painter; false is the value used if it isn't written.
  bool painted = false;
  PaintableObject* restored = texturePainter->Undo(painted);
  AfterRestore(restored, painted);
}

void PaintMenu::Redo() {
  if (!texturePainter) return;
  bool painted = false;
  PaintableObject* restored = texturePainter->Redo(painted);
  AfterRestore(restored, painted);
}

// The step restored may belong to another panel than the chosen one, so the selection moves to the
// panel the painter returns. A null result means there was nothing to restore and changes nothing.
// The main buttons are shown only if the panel is painted after the step.
void PaintMenu::AfterRestore(PaintableObject* restored, bool painted) {
  if (!restored) return;
  selected = IndexOf(restored);
  selectedObj = restored;
  ShowMainButtons(painted);
}

// Compares object identity, not the paint tag, and also gives -1 for a null panel.
int PaintMenu::IndexOf(const PaintableObject* obj) const {
  if (!obj) return -1;
  for (std::size_t i = 0; i < paintableObjects.size(); ++i)
    if (paintableObjects[i].get() == obj) return static_cast<int>(i);
  return -1;
}

const std::shared_ptr<BuyableAssetsCollection>& PaintMenu::Stamps(PaintMode mode) const {
  switch (mode) {
    case PaintMode::Brushes: return brushes;
    case PaintMode::Stickers: return stickers;
    // Decals share the final return, which also serves a value outside the enum, so a reference to
    // a member is returned in every case.
    case PaintMode::Decals: break;
  }
  return decals;
}

std::shared_ptr<engine::Sprite> PaintMenu::StampSprite(BuyableAssetsCollection& list, int index) {
  auto& entries = list.assets();
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  auto& entry = entries[static_cast<std::size_t>(index)];
  // The entry's own sprite comes first; the resources are asked only when it gives none and a path
  // is set.
  if (auto sprite = entry.As<engine::Sprite>()) return sprite;
  return entry.assetPath.empty() ? nullptr : engine::Engine::Current().resources().Load<engine::Sprite>(entry.assetPath);
}

void PaintMenu::ShowMainButtons(bool shown) { Show(mainButtons, shown); }

void PaintMenu::Awake() {
  BindControls();
  BindTouchSensor();
}

void PaintMenu::BindControls() {
  const engine::Ref<PaintMenu> self(this);
  // Each listener keeps a copy of the action and of the menu reference, and runs the action only
  // while that reference is set. Buttons missing from the scene are skipped.
  auto bind = [&](const engine::Ref<engine::Button>& button, auto action) {
    if (button) button->onClick.AddListener([self, action] { if (self) action(*self); });
  };
  bind(changeSelectedButton, [](PaintMenu& m) { m.ChangeSelected(); });
  bind(changeDecalButton, [](PaintMenu& m) { m.ChangeDecal(); });
  bind(brushesButton, [](PaintMenu& m) { m.PaintModeChosen(PaintMode::Brushes); });
  bind(decalsButton, [](PaintMenu& m) { m.PaintModeChosen(PaintMode::Decals); });
  bind(stickersButton, [](PaintMenu& m) { m.PaintModeChosen(PaintMode::Stickers); });
  bind(colorButton, [](PaintMenu& m) { m.ChangeColor(); });
  bind(clearButton, [](PaintMenu& m) { m.Clear(); });
  bind(undoButton, [](PaintMenu& m) { m.Undo(); });
  bind(redoButton, [](PaintMenu& m) { m.Redo(); });
  // The subscription's id is kept so that OnDestroy can remove it; 0 stands for no subscription.
  if (intensityRoundSlider)
    m_intensityListener = intensityRoundSlider->onValueChangedEvent.Subscribe(
        [self](engine::Object*, const GameUI::RoundSlider::ValueChanged& e) { if (self) self->IntensityChanged(e.value); });
  if (constantToggle) constantToggle->onValueChanged.AddListener([self](bool on) { if (self) self->SetConstant(on); });
}

void PaintMenu::BindTouchSensor() {
  if (!paintTouchSensor) return;
  auto* trigger = paintTouchSensor->gameObject().GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = paintTouchSensor->gameObject().AddComponent<engine::EventTrigger>();
  const engine::Ref<PaintMenu> self(this);
  // The press places the marker as well, so it shows at once even if the finger never moves. Drags
  // only move it; painting is switched on by the press and off by the release.
  trigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
    if (!self) return;
    if (self->texturePainter) self->texturePainter->EnablePaint();
    self->UpdateTouchPos();
  });
  trigger->AddListener(engine::EventTriggerType::Drag, [self](engine::PointerEventData&) { if (self) self->UpdateTouchPos(); });
  trigger->AddListener(engine::EventTriggerType::PointerUp, [self](engine::PointerEventData&) {
    if (!self) return;
    if (self->texturePainter) self->texturePainter->DisablePaint();
    Show(self->touchPos, false);
  });
}

void PaintMenu::Start() {
  // The button must be measured before SetDecal below, which resizes the same image by this value.
  // Measuring later would take the size of a fitted stamp.
  if (decalButtonImage) {
    const auto size = decalButtonImage->rectTransform().rect();
    startDecalImageSize = std::max(size.width, size.height);
  }
  // Brings the painter and the bar to the dial's starting value without waiting for it to be
  // turned.
  if (intensityRoundSlider) IntensityChanged(intensityRoundSlider->value());
  // The painter must hold a stamp before a panel can be chosen.
  if (decals && !decals->assets().empty()) SetDecal(StampSprite(*decals, 0));
}

void PaintMenu::OnEnable() {
  if (!tuningManager) return;
  std::vector<engine::Ref<PaintableObject>> current;
  for (PaintableObject* p : tuningManager->GetPaintableObjects()) current.emplace_back(p);
  // The old and new lists are compared before the old one is replaced: a panel that is no longer
  // on the car has its data removed from the painter.
  if (texturePainter)
    for (const auto& old : paintableObjects)
      if (std::find(current.begin(), current.end(), old) == current.end()) texturePainter->RemoveDirtyData(old);
  paintableObjects = std::move(current);
  // The index is looked up again because the list may have shifted: a chosen panel at 3 moves to 2
  // when one before it is gone. If the panel itself is gone, the result is -1 and the choice is
  // dropped.
  selected = IndexOf(selectedObj.get());
  if (selected < 0) selectedObj = nullptr;
  ShowMainButtons(selected >= 0);
  Show(paintTouchSensor, true);
}

// Hides what belongs to the tab but keeps the chosen panel, so OnEnable can take it up again.
void PaintMenu::OnDisable() {
  Show(paintTouchSensor, false);
  ShowMainButtons(false);
  Show(touchPos, false);
  Show(paintModeChooser, false);
}

void PaintMenu::OnDestroy() {
  // The dial may outlive this menu, so its event must not keep the listener.
  if (intensityRoundSlider && m_intensityListener != 0) intensityRoundSlider->onValueChangedEvent.Unsubscribe(m_intensityListener);
  m_intensityListener = 0;
}

// Only scene references and assets are read. The selection, the paint modes and the panel list
// start from their initialisers and are filled at run time.
void PaintMenu::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("tuningManager", tuningManager);
  r.ReadComponent("texturePainter", texturePainter);
  r.ReadComponent("paintTouchSensor", paintTouchSensor);
  r.ReadComponent("colorSelection", colorSelection);
  r.ReadComponent("selectionMenu", selectionMenu);
  r.ReadComponent("mainButtons", mainButtons);
  r.ReadComponent("touchPos", touchPos);
  r.ReadComponent("colorButtonImage", colorButtonImage);
  r.ReadComponent("decalButtonImage", decalButtonImage);
  r.ReadComponent("intensityRoundSlider", intensityRoundSlider);
  r.ReadComponent("intensityBarFill", intensityBarFill);
  r.ReadComponent("constantToggle", constantToggle);
  r.ReadComponent("paintModeChooser", paintModeChooser);
  r.ReadAsset("brushes", brushes);
  r.ReadAsset("decals", decals);
  r.ReadAsset("stickers", stickers);
  r.ReadComponent("constantButtonDeactivator", constantButtonDeactivator);
  r.ReadComponent("intensityButtonDeactivator", intensityButtonDeactivator);
  r.ReadComponent("colorButtonDeactivator", colorButtonDeactivator);
  TagIcon::ReadAll(r, "partsIcon", partsIcon);
  r.ReadComponent("changeSelectedButton", changeSelectedButton);
  r.ReadComponent("changeDecalButton", changeDecalButton);
  r.ReadComponent("colorButton", colorButton);
  r.ReadComponent("clearButton", clearButton);
  r.ReadComponent("undoButton", undoButton);
  r.ReadComponent("redoButton", redoButton);
  r.ReadComponent("brushesButton", brushesButton);
  r.ReadComponent("decalsButton", decalsButton);
  r.ReadComponent("stickersButton", stickersButton);
}

}  // namespace UI::Menus
