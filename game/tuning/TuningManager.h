#pragma once
// The tunable slots of one car and how a choice is applied on the scene: visual parts, the wheel
// set, rim size and suspension height, the colour of each colour slot on its panels, and the
// performance components fitted into the drivetrain. It keeps the current selections in memory;
// the car records store them.
//
// Slots are addressed by tag or by part index in GetPartsList() order: 0 suspension, 1 wheel set,
// 2 rim size, 3 + i customParts[i].

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "common/VehicleTags.h"

namespace engine {
class WheelJoint2D;
}
namespace Vehicles {
class WheelsBehavior;
namespace Car {
class CarBehavior;
}
}  // namespace Vehicles

class BuyableAssetsCollection;
class ColorableObject;
class PaintableObject;

class TuningManager : public engine::Component {
 public:
  enum class PerformancePart : std::int32_t { Motor = 0, Transmission = 1, Turbo = 2, Nitro = 3, Tires = 4 };

  struct Wheels {
    std::shared_ptr<BuyableAssetsCollection> customWheels;  // entries: rim object templates
    int selected = 0;
    static VehicleTags::Tags tag() { return VehicleTags::Tags::Wheels; }
  };

  struct CustomPart {
    VehicleTags::Tags tag = VehicleTags::Tags::Body;
    engine::Ref<engine::GameObject> defaultObject;  // the stock part, may be absent
    std::shared_ptr<BuyableAssetsCollection> customObjects;  // entries: object templates
    engine::Ref<engine::GameObject> currentInstance;
    int selected = 0;  // 0 the stock part, k the k-th entry
  };

  struct VehicleColor {
    VehicleTags::Tags tag = VehicleTags::Tags::Body;
    engine::Color currentColor = engine::Color::white();
    bool acceptAlpha() const { return tag == VehicleTags::Tags::Glasses; }
    bool acceptLightness() const { return tag != VehicleTags::Tags::Lights && tag != VehicleTags::Tags::Neon; }
  };

  struct Performance {
    std::shared_ptr<BuyableAssetsCollection> motors, transmissions, turbos, nitros, tires;
    int selectedMotor = 0, selectedTransmission = 0, selectedTurbo = 0, selectedNitro = 0, selectedTire = 0;
  };

  struct CustomPartInfo {
    CustomPartInfo(VehicleTags::Tags tag_, int count_, int selected_)
        : tag(tag_), count(count_), selected(selected_), prices(static_cast<std::size_t>(count_ > 0 ? count_ : 0), 0) {}
    VehicleTags::Tags tag;
    int count;
    int selected;
    std::vector<std::int32_t> prices;
  };

  struct PerformancePartInfo {
    PerformancePartInfo(PerformancePart part_, int count_, int selected_)
        : part(part_), count(count_), selected(selected_), prices(static_cast<std::size_t>(count_ > 0 ? count_ : 0), 0) {}
    PerformancePart part;
    int count;
    int selected;
    std::vector<std::int32_t> prices;
  };

  /// Height offset of the suspension table's full step, in world units.
  static constexpr float kSuspensionTravel = 0.16f;
  static constexpr int kRimSizes = 7;

  TuningManager();

  // Designer data.
  Wheels wheels;
  std::vector<CustomPart> customParts;
  std::vector<VehicleColor> colors;
  Performance performance;
  /// x moves the second wheel joint, y the first.
  std::vector<engine::Vector2> suspensionsSettings;

  // Run-time state.
  std::vector<VehicleColor*> activeColors;  // into colors; valid after GetColorsList()
  std::vector<std::vector<ColorableObject*>> colorableObjects;
  engine::WheelJoint2D* wheel0Joint = nullptr;
  engine::WheelJoint2D* wheel1Joint = nullptr;
  engine::Vector2 wheel0StartAnchor;
  engine::Vector2 wheel1StartAnchor;
  int selectedSuspension = 0;
  int selectedRimSize = 2;

  Vehicles::WheelsBehavior* wheelsBehavior();
  Vehicles::Car::CarBehavior* carBehavior();

  std::vector<CustomPartInfo> GetPartsList() const;
  std::vector<PerformancePartInfo> GetPerformanceParts() const;
  /// By tag; a tag no slot has (-1 included) does nothing.
  void SetCustomPart(VehicleTags::Tags tag, int newObj);
  /// By part index; throws std::out_of_range with the game's messages on a bad index.
  void SetCustomPart(int part, int selected);
  void SetVehicleColor(int colorIndex, const engine::Color& colorValue);
  void SetVehicleColor(VehicleTags::Tags tag, const engine::Color& colorValue);
  void SetPerformancePart(PerformancePart part, int selected);
  /// Recomputes the slots that have at least one panel to colour; throws when there is none.
  std::vector<VehicleColor*>& GetColorsList();
  std::vector<PaintableObject*> GetPaintableObjects() const;

  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;

 private:
  void UpdateObjectColors(engine::GameObject& obj);
  void FitCustomPart(CustomPart& slot, int selected);

  // Siblings found on first use; handles, as either may be removed before this manager.
  engine::Ref<Vehicles::WheelsBehavior> m_wheelsBehavior;
  engine::Ref<Vehicles::Car::CarBehavior> m_carBehavior;
};
