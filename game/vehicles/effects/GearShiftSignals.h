#pragma once
// The race screen's shift lights: they fill up, lowest first, from the good start of the shift
// window to the nice start; the last one shines only inside the nice window and goes dark when the
// engine over-revs. Each light is an object switched on and off.

#include <vector>

#include "engine/core/Component.h"

namespace Vehicles::Effects {

class GearShiftSignals : public engine::Component {
 public:
  /// Lowest light first.
  std::vector<engine::Transform*> signalLights;

  /// Whether light `index` of `count` shines at `rpm` of an engine revving to `maxRpm` in `gear`
  /// of a `gearsCount`-gear box, with the game's shift window.
  static bool LightOn(int index, int count, float rpm, float maxRpm, int gear, int gearsCount);

  /// Reads "signalLights" (object paths from the template root).
  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;
};

}  // namespace Vehicles::Effects
