/*
 * Looks for a car each frame until one exists, then sets it up: it becomes the race screen's car,
 * is shifted up a gear, gets a scripted input source and has its shifts forwarded to the camera's
 * event. The held car also marks the work as done, so Update does nothing while that car lives.
 * OnDestroy takes the registration back.
 */
#include "scenes/effects_preview/EffectsPreviewController.h"

#include "cameras/PlayerGearShifts.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "vehicles/car/Autopilot.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/effects/RaceScreenCar.h"

void EffectsPreviewController::Deserialize(const engine::FieldReader& r) {
  r.Read("launchDelay", launchDelay);
  r.Read("nitroGear", nitroGear);
}

void EffectsPreviewController::OnDestroy() {
  // Clears only while the registered car is still this one, so another car registered since then
  // stays.
  if (m_car && Vehicles::Effects::RaceScreenCar::player() == m_car.get()) Vehicles::Effects::RaceScreenCar::Clear();
}

namespace {

// The strip's autopilot, holding the nitro button from a set gear on.
class PreviewPilot : public Vehicles::Car::DriverInputSource {
 public:
  PreviewPilot(const Vehicles::Car::Autopilot::Plan& plan, int nitroGear) : m_autopilot(plan), m_nitroGear(nitroGear) {}
  Vehicles::Car::DriverInput Next(const Vehicles::Car::CarDriverBehavior& driver) override {
    Vehicles::Car::DriverInput input = m_autopilot.Next(driver);
    const auto* car = driver.carBehavior.get();
    // Overwrites whatever nitro value the autopilot chose; without a car the button stays up.
    input.nitro = car && car->gear() >= m_nitroGear;
    return input;
  }

 private:
  Vehicles::Car::Autopilot m_autopilot;
  int m_nitroGear;
};

}  // namespace

void EffectsPreviewController::Update() {
  if (m_car) return;
  // The map preview spawns the car a frame or two after the scene starts.
  m_car = engine::Engine::Current().FindObjectOfType<Vehicles::Car::CarBehavior>();
  if (!m_car) return;
  Vehicles::Effects::RaceScreenCar::Set(m_car.get());
  auto* driver = m_car->GetComponent<Vehicles::Car::CarDriverBehavior>();
  if (!driver) return;
  driver->ShiftGear(1);
  Vehicles::Car::Autopilot::Plan plan;
  // Converted at 60 to the second: 1.5 gives 90, and the cast drops any fraction.
  plan.launchAfter = static_cast<int>(launchDelay * 60.0f);
  driver->SetInputSource(std::make_shared<PreviewPilot>(plan, nitroGear));
  // The shifts pulse the camera as the player's do.
  driver->onShiftGearEvent.Subscribe([](engine::Object*, const Vehicles::Car::CarDriverBehavior::GearShiftArgs& a) {
    Cameras::PlayerGearShifts().Invoke(nullptr, a.newGear);
  });
}
