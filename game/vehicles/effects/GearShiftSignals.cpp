/*
 * Switches the shift lights from the player car's rpm and gear. Start darkens them all; Update
 * then asks LightOn about each light and touches only the objects whose state changes.
 */
#include "vehicles/effects/GearShiftSignals.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "settings/MainSettings.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/effects/ObjectPaths.h"
#include "vehicles/effects/RaceScreenCar.h"

namespace Vehicles::Effects {

bool GearShiftSignals::LightOn(int index, int count, float rpm, float maxRpm, int gear, int gearsCount) {
  const auto& w = GameSettings::MainSettings::gameplay().gearShift;
  // The driver's own window, so a light that shines promises the rating the shift gets.
  const float spread = static_cast<float>(gearsCount - 1);
  // The nice start slides from the first point at gear 0 to the second at gear gearsCount - 1. A
  // one-gear box has no spread to divide by and takes the first point.
  const float niceStart = spread > 0.0f ? engine::Mathf::Lerp(w.niceStartPoint0, w.niceStartPoint1, gear / spread)
                                        : w.niceStartPoint0;
  // A lone light counts as the last one and waits for the nice start.
  const float c = count < 2 ? 1.0f : static_cast<float>(index) / static_cast<float>(count - 1);
  // For example, with a good start of 0.8, a nice start of 0.9, 8000 maxRpm and five lights, they
  // come on at 6400, 6600, 6800, 7000 and 7200 rpm.
  const bool on = rpm >= w.goodStartPoint * maxRpm + (niceStart - w.goodStartPoint) * maxRpm * engine::Mathf::Clamp01(c);
  if (index == count - 1 && rpm > w.niceEndPoint * maxRpm) return false;
  return on;
}

void GearShiftSignals::Deserialize(const engine::FieldReader& r) { ReadTransforms(r, "signalLights", signalLights); }

void GearShiftSignals::Start() {
  for (engine::Transform* t : signalLights)
    if (t) t->gameObject().SetActive(false);
}

void GearShiftSignals::Update() {
  const Car::CarBehavior* car = RaceScreenCar::player();
  // Without a complete car the lights keep their last state.
  if (!car || !car->motor || !car->transmission) return;
  const int count = static_cast<int>(signalLights.size());
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = signalLights[static_cast<std::size_t>(i)];
    if (!t) continue;
    const bool on = LightOn(i, count, car->motorRpm(), static_cast<float>(car->motor->maxRpm), car->gear(),
                            car->transmission->gearsCount());
    if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
  }
}

}  // namespace Vehicles::Effects
