/*
 * Lets the player step through the values of each part slot and fits every step on the car
 * straight away. Start takes the slot list from the car's tuning manager and builds the button
 * strip from it; a strip button calls EnableChooser, which sets selectedPart. The previous and
 * next buttons then change that slot's value in partsInfo, and Fit passes it to the tuning manager
 * and rewrites the title. The chooser panel is shown and hidden together with this component.
 */
#include "tuning/menus/TuningMenu.h"

#include <stdexcept>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tuning/menus/ButtonStrip.h"
#include "ui/menus/MenuTexts.h"
#include "ui/SelectionBackground.h"

namespace UI::Menus {

void TuningMenu::EnableChooser(int part) {
  if (part < 0 || part >= static_cast<int>(partsInfo.size())) return;
  selectedPart = part;
  if (selectionBackground && part < static_cast<int>(buttonsInstances.size()))
    selectionBackground->SetTarget(buttonsInstances[static_cast<std::size_t>(part)].get());
  UpdateTitle();
}

void TuningMenu::SelectionNext() {
  if (selectedPart < 0 || selectedPart >= static_cast<int>(partsInfo.size())) return;
  auto& s = partsInfo[static_cast<std::size_t>(selectedPart)];
  // Wraps at the end: with count 3, going on from 2 gives 0.
  s.selected = s.selected + 1 >= s.count ? 0 : s.selected + 1;
  Fit();
}

void TuningMenu::SelectionPrevious() {
  if (selectedPart < 0 || selectedPart >= static_cast<int>(partsInfo.size())) return;
  auto& s = partsInfo[static_cast<std::size_t>(selectedPart)];
  // Wraps the other way: with count 3, going back from 0 gives 2.
  s.selected = s.selected - 1 < 0 ? s.count - 1 : s.selected - 1;
  Fit();
}

// Does not check selectedPart before indexing partsInfo; both callers have done so already.
void TuningMenu::Fit() {
  if (tuningManager) tuningManager->SetCustomPart(selectedPart, partsInfo[static_cast<std::size_t>(selectedPart)].selected);
  UpdateTitle();
}

void TuningMenu::UpdateTitle() {
  if (!selectionMenu.partTitle || selectedPart < 0 || selectedPart >= static_cast<int>(partsInfo.size())) return;
  const auto& s = partsInfo[static_cast<std::size_t>(selectedPart)];
  // Values count from 0 but are shown from 1, so selected 0 of 4 reads "1/4".
  selectionMenu.partTitle->SetText(Localised(VehicleTags::ToSaveString(s.tag)) + "  " + std::to_string(s.selected + 1) + "/" +
                                   std::to_string(s.count));
}

void TuningMenu::Awake() {
  const engine::Ref<TuningMenu> self(this);
  if (previousButton) previousButton->onClick.AddListener([self] { if (self) self->SelectionPrevious(); });
  if (nextButton) nextButton->onClick.AddListener([self] { if (self) self->SelectionNext(); });
}

void TuningMenu::Start() {
  tuningManager = vehicle ? vehicle->GetComponent<TuningManager>() : nullptr;
  if (!tuningManager) throw std::runtime_error("This vehicle does not have a \"TuningManager\" component.");
  partsInfo = tuningManager->GetPartsList();
  if (!buttonTemplate || !scrollViewContent) throw std::runtime_error("TuningMenu: no button template or strip is set.");
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  // A slot without an icon still adds a null entry, which keeps icons in step with partsInfo;
  // EnableChooser takes the button index as an index into partsInfo.
  for (const auto& part : partsInfo) icons.push_back(TagIcon::Find(partsIcons, part.tag));
  const engine::Ref<TuningMenu> self(this);
  ButtonStrip::Build(*buttonTemplate, *scrollViewContent, icons, buttonsSpace, buttonsWidth,
                     [self](int i) { if (self) self->EnableChooser(i); }, buttonsInstances);
  // Comes after Build because the highlight needs the finished buttonsInstances. It also writes
  // the first title.
  EnableChooser(selectedPart);
}

void TuningMenu::OnEnable() { ShowChooser(true); }
void TuningMenu::OnDisable() { ShowChooser(false); }

void TuningMenu::ShowChooser(bool shown) {
  if (selectionMenu.root) selectionMenu.root->SetActive(shown);
}

void TuningMenu::Deserialize(const engine::FieldReader& r) {
  r.ReadObject("vehicle", vehicle);
  r.ReadAsset("buttonTemplate", buttonTemplate);
  r.ReadComponent("scrollViewContent", scrollViewContent);
  const engine::FieldReader chooser = r.Child("selectionMenu");
  chooser.ReadObject("root", selectionMenu.root);
  chooser.ReadComponent("partTitle", selectionMenu.partTitle);
  r.ReadComponent("previousButton", previousButton);
  r.ReadComponent("nextButton", nextButton);
  r.ReadComponent("selectionBackground", selectionBackground);
  r.Read("buttonsSpace", buttonsSpace);
  TagIcon::ReadAll(r, "partsIcons", partsIcons);
}

}  // namespace UI::Menus
