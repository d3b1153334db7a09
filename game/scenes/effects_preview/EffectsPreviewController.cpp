#include "scenes/effects_preview/EffectsPreviewController.h"

#include "cameras/PlayerGearShifts.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/effects/RaceScreenCar.h"

void EffectsPreviewController::Deserialize(const engine::FieldReader& r) {
  r.Read("launchDelay", launchDelay);
  r.Read("nitroGear", nitroGear);
}

void EffectsPreviewController::OnDestroy() {
  if (Vehicles::Effects::RaceScreenCar::player() == m_car) Vehicles::Effects::RaceScreenCar::Clear();
}

void EffectsPreviewController::Update() {
  if (!m_car) {
    // The map preview spawns the car a frame or two after the scene starts.
    m_car = engine::Engine::Current().FindObjectOfType<Vehicles::Car::CarBehavior>();
    if (!m_car) return;
    m_driver = m_car->GetComponent<Vehicles::Car::CarDriverBehavior>();
    Vehicles::Effects::RaceScreenCar::Set(m_car);
    if (m_driver) {
      m_driver->ShiftGear(1);
      m_driver->Brake(true);
      m_driver->acceleration = 1.0f;
      m_driver->clutchRatio = 0.0f;
      m_driver->onShiftGearEvent.Subscribe([](engine::Object*, const Vehicles::Car::CarDriverBehavior::GearShiftArgs& a) {
        Cameras::PlayerGearShifts().Invoke(nullptr, a.newGear);
      });
    }
  }
  if (m_driver) Drive();
}

void EffectsPreviewController::Drive() {
  m_lineTime += engine::Time::deltaTime();
  if (m_lineTime < launchDelay) return;
  m_driver->Brake(false);
  m_driver->clutchRatio = 1.0f;
  if (!m_car->motor || !m_car->transmission) return;
  const int gear = m_car->gear();
  const float rpm = m_car->motorRpm() / static_cast<float>(m_car->motor->maxRpm);
  const float shiftAt = (m_driver->gearShiftNiceStartPoint() + m_driver->gearShiftNiceEndPoint()) * 0.5f;
  // Up-shifts wait for the clutch to close, as a driver's do once the car is away.
  if (!m_driver->shiftingGear() && m_car->clutchRatio >= 0.95f && gear >= 1 &&
      gear < m_car->transmission->gearsCount() && rpm >= shiftAt)
    m_driver->ShiftGear(true);
  m_car->useNitro = gear >= nitroGear;
}
