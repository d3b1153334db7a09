/*
 * Applies tuning choices to one car: fits visual parts, wheel sets, rim size and suspension
 * offset, colours tagged panels and swaps drivetrain components. Deserialize() fills the slots,
 * then Start() records the wheel joints' rest anchors, fits wheel set 0 and colours the whole car.
 * SetCustomPart() turns a tag into a part index and handles the three fixed slots itself, while
 * FitCustomPart() swaps the object of a data-defined one. Both colour what they fit through
 * UpdateObjectColors(), which reads `colors`. GetColorsList() must run before SetVehicleColor(),
 * which works on the lists it builds.
 */
#include "tuning/TuningManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/WheelJoint2D.h"
#include "common/BuyableAssetsCollection.h"
#include "tuning/ColorableObject.h"
#include "tuning/PaintableObject.h"
#include "vehicles/ObjectLayers.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Tire.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/car/Turbo.h"

namespace {

const char* const kPartOutOfLength = "\"part\" is out of length.";
const char* const kNewObjOutOfLength = "\"newObj\" is out of length.";
const char* const kColorIndexOutOfLength = "The \"colorIndex\" variable is out of length.";
const char* const kUpdateActiveColors = "Update the active colors before calling this method.";

int Count(const std::shared_ptr<BuyableAssetsCollection>& c) {
  return c ? static_cast<int>(c->assets().size()) : 0;
}

std::vector<std::int32_t> Prices(const std::shared_ptr<BuyableAssetsCollection>& c) {
  return c ? c->GetPrices() : std::vector<std::int32_t>{};
}

// The asset of entry `level` - 1 as the component kind the slot needs.
template <class T>
std::shared_ptr<T> LevelAsset(const std::shared_ptr<BuyableAssetsCollection>& list, int level, const char* kind) {
  // Levels count from 1, so level 1 reads entry 0; the caller has to keep `level` between 1 and
  // the entry count.
  auto asset = list->assets()[static_cast<std::size_t>(level - 1)].As<T>();
  if (!asset) throw std::invalid_argument(std::string("The asset of level ") + std::to_string(level) + " is not a " + kind + ".");
  return asset;
}

}  // namespace

// Each pair is {second joint, first joint} as a fraction of kSuspensionTravel. Steps 0 to 3 move
// only the first wheel, 3 to 6 bring the second up to it, and 7 to 10 bring both back down to
// 0.333. The order is the selection index, so reordering the table changes what a stored selection
// means.
TuningManager::TuningManager()
    : suspensionsSettings{{0, 0},      {0, 0.333f}, {0, 0.666f}, {0, 1},          {0.333f, 1},      {0.666f, 1},
                          {1, 1},      {1, 0.8325f}, {1, 0.666f}, {0.666f, 0.666f}, {0.333f, 0.333f}} {}

// A failed search is not remembered: while the handle is empty, the next call looks again, and
// callers must cope with null.
Vehicles::WheelsBehavior* TuningManager::wheelsBehavior() {
  if (!m_wheelsBehavior) m_wheelsBehavior = GetComponent<Vehicles::WheelsBehavior>();
  return m_wheelsBehavior.get();
}

Vehicles::Car::CarBehavior* TuningManager::carBehavior() {
  if (!m_carBehavior) m_carBehavior = GetComponent<Vehicles::Car::CarBehavior>();
  return m_carBehavior.get();
}

// Reading again replaces the custom parts and colour slots instead of adding to them. The order of
// "customParts" in the data fixes their part indices, 3 upwards. Rebuilding `colors` also ends the
// life of the pointers in activeColors, so GetColorsList() has to run again afterwards.
void TuningManager::Deserialize(const engine::FieldReader& r) {
  r.ReadAsset("customWheels", wheels.customWheels);
  customParts.clear();
  r.ForEach("customParts", [&](const engine::FieldReader& p, std::size_t) {
    CustomPart slot;
    p.ReadEnum("tag", slot.tag, VehicleTags::Names());
    p.ReadObject("defaultObject", slot.defaultObject);
    p.ReadAsset("customObjects", slot.customObjects);
    customParts.push_back(std::move(slot));
  });
  colors.clear();
  r.ForEach("colors", [&](const engine::FieldReader& c, std::size_t) {
    VehicleColor slot;
    c.ReadEnum("tag", slot.tag, VehicleTags::Names());
    c.Read("currentColor", slot.currentColor);
    colors.push_back(slot);
  });
  auto p = r.Child("performance");
  p.ReadAsset("motors", performance.motors);
  p.ReadAsset("transmissions", performance.transmissions);
  p.ReadAsset("turbos", performance.turbos);
  p.ReadAsset("nitros", performance.nitros);
  p.ReadAsset("tires", performance.tires);
}

// The anchors are captured here, before a suspension step can move them, because each step is an
// offset from these values. A car with fewer than two joints leaves the remaining joint pointers
// null, which SetCustomPart() checks.
void TuningManager::Start() {
  auto joints = GetComponents<engine::WheelJoint2D>();
  if (!joints.empty()) {
    wheel0Joint = joints[0];
    wheel0StartAnchor = wheel0Joint->anchor();
  }
  if (joints.size() > 1) {
    wheel1Joint = joints[1];
    wheel1StartAnchor = wheel1Joint->anchor();
  }
  SetCustomPart(1, 0);
  UpdateObjectColors(gameObject());
}

std::vector<TuningManager::CustomPartInfo> TuningManager::GetPartsList() const {
  std::vector<CustomPartInfo> list;
  list.emplace_back(VehicleTags::Tags::Suspensions, static_cast<int>(suspensionsSettings.size()), selectedSuspension);
  list.emplace_back(VehicleTags::Tags::Wheels, Count(wheels.customWheels), wheels.selected);
  list.emplace_back(VehicleTags::Tags::RimSize, kRimSizes, selectedRimSize);
  // The extra choice is the stock part at 0, so a slot with 4 entries reports 5. The order of the
  // rows must match the part indices SetCustomPart() takes.
  for (const CustomPart& slot : customParts) list.emplace_back(slot.tag, Count(slot.customObjects) + 1, slot.selected);
  return list;
}

std::vector<TuningManager::PerformancePartInfo> TuningManager::GetPerformanceParts() const {
  struct Row {
    PerformancePart part;
    const std::shared_ptr<BuyableAssetsCollection>& list;
    int selected;
  };
  const Row rows[] = {{PerformancePart::Motor, performance.motors, performance.selectedMotor},
                      {PerformancePart::Transmission, performance.transmissions, performance.selectedTransmission},
                      {PerformancePart::Turbo, performance.turbos, performance.selectedTurbo},
                      {PerformancePart::Nitro, performance.nitros, performance.selectedNitro},
                      {PerformancePart::Tires, performance.tires, performance.selectedTire}};
  std::vector<PerformancePartInfo> out;
  for (const Row& r : rows) {
    PerformancePartInfo info(r.part, Count(r.list), r.selected);
    // Replaces the zeros the constructor put in with the prices from the list; without a list the
    // result is empty.
    info.prices = Prices(r.list);
    out.push_back(std::move(info));
  }
  return out;
}

// Looks the tag up and passes its index on. If two custom slots share a tag, only the first can be
// reached this way.
void TuningManager::SetCustomPart(VehicleTags::Tags tag, int newObj) {
  int part = -1;
  if (tag == VehicleTags::Tags::Wheels)
    part = 1;
  else if (tag == VehicleTags::Tags::Suspensions)
    part = 0;
  else if (tag == VehicleTags::Tags::RimSize)
    part = 2;
  else
    for (std::size_t i = 0; i < customParts.size(); ++i)
      if (customParts[i].tag == tag) {
        part = 3 + static_cast<int>(i);
        break;
      }
  if (part < 0) return;
  SetCustomPart(part, newObj);
}

void TuningManager::SetCustomPart(int part, int selected) {
  // The last valid index is customParts.size() + 2: with 4 custom slots, 0 to 6 are accepted.
  if (part < 0 || part > static_cast<int>(customParts.size()) + 2) throw std::out_of_range(kPartOutOfLength);
  if (selected < 0) throw std::out_of_range(kNewObjOutOfLength);
  Vehicles::WheelsBehavior* w = wheelsBehavior();

  if (part == 2) {
    selectedRimSize = selected;
    // The selection counts up from the smallest rim, so the initial 2 gives MIN_RIM_SIZE + 2. It
    // is recorded even when the car has no wheels behaviour.
    if (w) w->SetRimSize(selected + Vehicles::WheelsBehavior::MIN_RIM_SIZE);
    return;
  }
  if (part == 0) {
    if (selected >= static_cast<int>(suspensionsSettings.size()))
      throw std::out_of_range("Index was outside the bounds of the array.");
    selectedSuspension = selected;
    // Step 1 is {0, 0.333}: the first joint's anchor goes up by 0.333 * 0.16, about 0.053, and the
    // second stays at its start.
    const engine::Vector2 e = suspensionsSettings[static_cast<std::size_t>(selected)];
    // Always from the start anchors, so going back to 0 restores them exactly.
    if (wheel0Joint) wheel0Joint->SetAnchor(wheel0StartAnchor + engine::Vector2(0.0f, e.y * kSuspensionTravel));
    if (wheel1Joint) wheel1Joint->SetAnchor(wheel1StartAnchor + engine::Vector2(0.0f, e.x * kSuspensionTravel));
    return;
  }
  if (part == 1) {
    const int count = Count(wheels.customWheels);
    // A selection equal to the count is accepted and recorded but fits nothing. That lets Start()
    // ask for set 0 on a car with no wheel list.
    if (selected > count) throw std::out_of_range(kNewObjOutOfLength);
    wheels.selected = selected;
    if (selected == count || !w) return;
    auto rim = wheels.customWheels->assets()[static_cast<std::size_t>(selected)].As<engine::ObjectTemplate>();
    if (!rim) return;
    w->SetRimGraphic(*rim);
    w->UpdateRimsSize();
    w->UpdateWheelsTire();
    // Colouring comes after the new graphic is fitted, so that its panels take the current slot
    // colours.
    for (auto& wheel : w->wheels)
      if (auto* g = wheel.rimGraphic.get()) UpdateObjectColors(*g);
    return;
  }
  CustomPart& slot = customParts[static_cast<std::size_t>(part - 3)];
  // The count itself is valid here, since 0 is the stock part and entry k - 1 belongs to selection
  // k.
  if (selected > Count(slot.customObjects)) throw std::out_of_range(kNewObjOutOfLength);
  slot.selected = selected;
  FitCustomPart(slot, selected);
}

void TuningManager::FitCustomPart(CustomPart& slot, int selected) {
  // The previous custom instance goes first, whatever comes next, so a slot never tracks two.
  if (auto* old = slot.currentInstance.get()) engine::Object::Destroy(old);
  slot.currentInstance = nullptr;
  if (selected == 0) {
    if (slot.defaultObject) {
      slot.defaultObject->SetActive(true);
      UpdateObjectColors(*slot.defaultObject);
    }
    return;
  }
  engine::Transform* parent = &transform();
  if (slot.defaultObject) {
    slot.defaultObject->SetActive(false);
    // The replacement hangs under the stock part's own parent, or under the car if there is no
    // stock part or it has no parent.
    engine::Transform* stockParent = slot.defaultObject->transform().parent();
    parent = stockParent ? stockParent : &transform();
  }
  auto part = slot.customObjects->assets()[static_cast<std::size_t>(selected - 1)].As<engine::ObjectTemplate>();
  if (!part) return;  // an entry without an asset leaves the slot empty
  engine::GameObject* go = engine::Instantiate(*part, transform().position(), transform().rotation(), parent);
  if (!go) return;
  go->transform().SetLocalScale(engine::Vector3::one());
  Vehicles::SetObjectLayers(*go, engine::Layers::LayerToName(gameObject().layer()), true);
  // Remembered so that the next fit can destroy it.
  slot.currentInstance = go;
  UpdateObjectColors(*go);
}

// Panels whose tag has no slot keep their colour; where two slots share a tag, the later one wins.
void TuningManager::UpdateObjectColors(engine::GameObject& obj) {
  auto panels = obj.GetComponentsInChildren<ColorableObject>();
  for (const VehicleColor& slot : colors)
    for (ColorableObject* panel : panels)
      if (panel->colorTag == slot.tag) panel->SetColor(slot.currentColor);
}

// Until GetColorsList() has filled activeColors, every index throws. The colour is written through
// the pointer into `colors`, so parts fitted later get it too, and then applied to the panels in
// the matching row.
void TuningManager::SetVehicleColor(int colorIndex, const engine::Color& colorValue) {
  if (colorIndex < 0 || colorIndex >= static_cast<int>(activeColors.size())) throw std::out_of_range(kColorIndexOutOfLength);
  activeColors[static_cast<std::size_t>(colorIndex)]->currentColor = colorValue;
  if (static_cast<std::size_t>(colorIndex) < colorableObjects.size())
    for (ColorableObject* panel : colorableObjects[static_cast<std::size_t>(colorIndex)]) panel->SetColor(colorValue);
}

// Only active slots are searched; a tag without one is ignored and its stored colour stays as it
// was.
void TuningManager::SetVehicleColor(VehicleTags::Tags tag, const engine::Color& colorValue) {
  for (std::size_t i = 0; i < activeColors.size(); ++i)
    if (activeColors[i]->tag == tag) {
      SetVehicleColor(static_cast<int>(i), colorValue);
      return;
    }
}

void TuningManager::SetPerformancePart(PerformancePart part, int selected) {
  // Zero or less leaves the fitted level alone.
  if (selected <= 0) return;
  Vehicles::Car::CarBehavior* car = carBehavior();
  // Whole component assets are swapped; the level is recorded only once the asset is known good.
  auto fit = [selected]<class T>(const std::shared_ptr<BuyableAssetsCollection>& list, int& fitted, const char* kind,
                                 std::shared_ptr<T>* field) {
    // A level above the list is capped: 5 with 3 entries fits level 3. An empty or absent list
    // gives 0 and changes nothing.
    const int level = std::min(selected, Count(list));
    if (level <= 0) return std::shared_ptr<T>();
    auto asset = LevelAsset<T>(list, level, kind);
    fitted = level;
    // `field` is null when there is no car behaviour; the level is still recorded.
    if (field) *field = asset;
    return asset;
  };
  using namespace Vehicles::Car;
  switch (part) {
    case PerformancePart::Motor:
      fit(performance.motors, performance.selectedMotor, "Motor", car ? &car->motor : nullptr);
      break;
    case PerformancePart::Transmission:
      fit(performance.transmissions, performance.selectedTransmission, "Transmission", car ? &car->transmission : nullptr);
      break;
    case PerformancePart::Turbo:
      fit(performance.turbos, performance.selectedTurbo, "Turbo", car ? &car->turbo : nullptr);
      break;
    case PerformancePart::Nitro:
      fit(performance.nitros, performance.selectedNitro, "Nitro", car ? &car->nitro : nullptr);
      break;
    case PerformancePart::Tires:
      // Tires have no field to swap here; their friction goes to the wheels instead. The cast is
      // needed because T cannot be deduced from a bare nullptr.
      if (auto tire = fit(performance.tires, performance.selectedTire, "Tire", static_cast<std::shared_ptr<Tire>*>(nullptr)))
        if (auto* w = wheelsBehavior()) w->SetFriction(tire->friction);
      break;
  }
}

// A slot is active when at least one panel with its tag is not a painted PaintableObject, so one
// painted panel beside an unpainted one does not drop the slot. The returned pointers hold only
// while `colors` is not resized.
std::vector<TuningManager::VehicleColor*>& TuningManager::GetColorsList() {
  auto panels = GetComponentsInChildren<ColorableObject>(true);
  activeColors.clear();
  for (VehicleColor& slot : colors) {
    bool active = std::any_of(panels.begin(), panels.end(), [&](ColorableObject* p) {
      if (p->colorTag != slot.tag) return false;
      auto* paintable = dynamic_cast<PaintableObject*>(p);
      return !(paintable && paintable->paintedTexture());
    });
    if (active) activeColors.push_back(&slot);
  }
  if (activeColors.empty()) throw std::logic_error(kUpdateActiveColors);
  // Row k belongs to activeColors[k], the pairing SetVehicleColor() relies on. Painted panels of
  // an active tag are listed as well.
  colorableObjects.assign(activeColors.size(), {});
  for (std::size_t k = 0; k < activeColors.size(); ++k)
    for (ColorableObject* p : panels)
      if (p->colorTag == activeColors[k]->tag) colorableObjects[k].push_back(p);
  return activeColors;
}

std::vector<PaintableObject*> TuningManager::GetPaintableObjects() const {
  return GetComponentsInChildren<PaintableObject>(false);
}
