/*
 * Turns the input source's wishes into pedal positions and timed gear changes on the car.
 * TakeInput polls the source and may begin a shift; Update then moves the pedals through StepShift
 * while a shift is running and through StepDriving otherwise. Accepted shifts go through
 * BeginShift, which also moves the rating window to the gear being entered. The shift's quality
 * outlives it, since StepDriving uses it to set how fast the throttle returns.
 */
#include "vehicles/car/CarDriverBehavior.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "settings/MainSettings.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/DriverInputSource.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"

namespace Vehicles::Car {

using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

namespace {
// How much slower the throttle returns after each rating than after a nice shift.
float ThrottleLerpFactor(CarDriverBehavior::GearShiftQuality q) {
  switch (q) {
    case CarDriverBehavior::GearShiftQuality::Bad: return 6.0f;
    case CarDriverBehavior::GearShiftQuality::Good: return 4.0f;
    case CarDriverBehavior::GearShiftQuality::Nice: return 1.0f;
  }
  return 1.0f;
}
}  // namespace

void CarDriverBehavior::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("carBehavior", carBehavior);
  r.Read("accelerationCurves", accelerationCurves);
  r.Read("accelerationLerp", accelerationLerp);
  r.Read("slipCompensationCurve", slipCompensationCurve);
  r.Read("maxSlip", maxSlip);
  r.Read("clutchReleaseLerps", clutchReleaseLerps);
  auto g = r.Child("gearShift");
  g.Read("decelerationLerp", gearShift.decelerationLerp);
  g.Read("clutchPressLerp", gearShift.clutchPressLerp);
  g.Read("clutchPressOffset", gearShift.clutchPressOffset);
  g.Read("neutralGearOffset", gearShift.neutralGearOffset);
  r.ReadComponent("gearShiftSound", gearShiftSound);
}

void CarDriverBehavior::SetInputSource(std::shared_ptr<DriverInputSource> source) {
  m_source = std::move(source);
  // Polling at once replaces the old source's input without a wait. It counts as a real input: a
  // source that counts its calls, such as Autopilot, moves on by one.
  TakeInput();
}

void CarDriverBehavior::LateUpdate() { TakeInput(); }

void CarDriverBehavior::TakeInput() {
  if (!m_source) return;
  m_input = m_source->Next(*this);
  if (carBehavior) carBehavior->useNitro = m_input.nitro;
  // Both buttons together cancel out. Nitro above goes to the car unsmoothed, while the pedals
  // wait for StepDriving.
  if (m_input.shiftUp != m_input.shiftDown) ShiftGear(m_input.shiftUp);
}

void CarDriverBehavior::Start() {
  if (!carBehavior) carBehavior = GetComponent<CarBehavior>();
  UpdateShiftPoints(0);
}

void CarDriverBehavior::UpdateShiftPoints(int gear) {
  const auto& w = GameSettings::MainSettings::gameplay().gearShift;
  m_goodStart = w.goodStartPoint;
  m_niceStart = w.niceStartPoint0;
  m_niceEnd = w.niceEndPoint;
  if (gear >= 0 && carBehavior && carBehavior->transmission) {
    // A one-gear box has no spread: the window stays at its first-gear start.
    const int spread = carBehavior->transmission->gearsCount() - 1;
    // In a five-gear box gear 2 gives 2 / 4 = 0.5, halfway between the two nice starts, and gear 4
    // gives 1.
    const float t = spread > 0 ? static_cast<float>(gear) / static_cast<float>(spread) : 0.0f;
    m_niceStart = Lerp(w.niceStartPoint0, w.niceStartPoint1, t);
  }
}

bool CarDriverBehavior::Refuses(int gear) const {
  // A running shift cannot be restarted or redirected. Neutral is accepted, reverse is not.
  return !carBehavior || !carBehavior->transmission || gear < 0 || m_shiftingGear ||
         gear > carBehavior->transmission->gearsCount();
}

bool CarDriverBehavior::ShiftGear(bool up) {
  GearShiftQuality q;
  return ShiftGear(up, q);
}

bool CarDriverBehavior::ShiftGear(bool up, GearShiftQuality& quality) {
  const int current = carBehavior ? carBehavior->gear() : 0;
  return ShiftGear(up ? current + 1 : current - 1, quality);
}

bool CarDriverBehavior::ShiftGear(int gear) {
  GearShiftQuality q;
  return ShiftGear(gear, q);
}

bool CarDriverBehavior::ShiftGear(int gear, GearShiftQuality& quality) {
  quality = GearShiftQuality::Bad;
  if (Refuses(gear)) return false;
  // Rated against the window set when the current gear was entered.
  const float rpm = carBehavior->motorRpm();
  const float maxRpm = carBehavior->motor ? static_cast<float>(carBehavior->motor->maxRpm) : 0.0f;
  // With a good start of 0.80, a nice window of 0.90 to 0.95 and maxRpm 8000, shifting at 6000 is
  // Bad, at 7000 Good, at 7400 Nice, and at 7800, past the window, Good again.
  if (rpm < m_goodStart * maxRpm)
    quality = GearShiftQuality::Bad;
  else if (rpm >= m_niceStart * maxRpm && rpm <= m_niceEnd * maxRpm)
    quality = GearShiftQuality::Nice;
  else
    quality = GearShiftQuality::Good;
  // Must follow the rating, because it replaces the window. It also precedes the event, so a
  // subscriber that asks for another shift is refused.
  BeginShift(gear, quality);
  if (onShiftGearEvent.hasSubscribers()) onShiftGearEvent.Invoke(this, GearShiftArgs(gear, quality));
  return true;
}

// Takes the caller's rating as given and raises no event; the refusals are the same as for a rated
// shift.
void CarDriverBehavior::ShiftGearWithQuality(int gear, GearShiftQuality quality) {
  if (Refuses(gear)) return;
  BeginShift(gear, quality);
}

void CarDriverBehavior::BeginShift(int gear, GearShiftQuality quality) {
  m_newGear = gear;
  m_gearShiftTime = 0.0f;
  m_shiftingGear = true;
  m_gearShiftSoundPlayed = false;
  m_quality = quality;
  UpdateShiftPoints(gear);
}

void CarDriverBehavior::Update() {
  if (!carBehavior) return;
  const float dt = engine::Time::deltaTime();
  if (m_shiftingGear)
    StepShift(dt);
  else
    StepDriving(dt);
}

void CarDriverBehavior::StepShift(float dt) {
  CarBehavior& car = *carBehavior;
  const float duration = car.transmission ? car.transmission->shiftingDuration : 1.0f;
  // Share of the shift completed, 0 on its first step because time is added at the end. A duration
  // of zero gives 1, so the stages whose offsets are below 1 all run in a single step.
  const float p = duration > 0.0f ? m_gearShiftTime / duration : 1.0f;
  car.accelerationRatio = Lerp(car.accelerationRatio, 0.0f, dt / gearShift.decelerationLerp);
  if (p > gearShift.clutchPressOffset) car.clutchRatio = Lerp(car.clutchRatio, 0.0f, dt / gearShift.clutchPressLerp);
  if (p > gearShift.neutralGearOffset) {
    // Repeated each step until the end, where the new gear overrides it; the flag keeps the sound
    // to one play.
    car.ShiftGear(0);
    if (!m_gearShiftSoundPlayed) {
      m_gearShiftSoundPlayed = true;
      if (gearShiftSound) gearShiftSound->Play();
    }
  }
  if (p >= 1.0f) {
    car.ShiftGear(m_newGear);
    m_shiftingGear = false;
  }
  m_gearShiftTime += dt;
}

void CarDriverBehavior::StepDriving(float dt) {
  CarBehavior& car = *carBehavior;
  const float top = car.topGearSpeed();
  // An infinite top speed, as in neutral, gives 0.
  const float x = top > 0.0f ? Clamp01(car.speed() / top) : 0.0f;
  const int gear = car.gear();
  float launch = 1.0f, clutchLerp = 1.0f;
  if (gear != 0) {
    // Reverse uses the first gear's entries; a gear beyond the designer's lists uses the last.
    std::size_t i = gear > 0 ? static_cast<std::size_t>(gear - 1) : 0;
    if (!accelerationCurves.empty()) launch = accelerationCurves[std::min(i, accelerationCurves.size() - 1)].Evaluate(x);
    if (!clutchReleaseLerps.empty()) clutchLerp = clutchReleaseLerps[std::min(i, clutchReleaseLerps.size() - 1)];
  }
  // Braking opens the clutch, so the slowing wheels do not drag the engine down with them.
  const float clutchTarget = m_braking ? 0.0f : m_input.clutch;
  const float brakeTarget = m_braking ? 1.0f : 0.0f;
  WheelsBehavior* wheels = car.wheelsBehavior();
  const float slip = wheels ? std::fabs(wheels->GetMotorWheelsSlip()) : 0.0f;
  const float slipFactor =
      slipCompensationCurve.length() > 0 ? slipCompensationCurve.Evaluate(Clamp01(slip / maxSlip)) : 1.0f;
  // An accelerationLerp of 0.2 becomes 1.2 after a Bad shift, and stays so until another shift is
  // rated.
  const float throttleLerp = accelerationLerp * ThrottleLerpFactor(m_quality);
  // The factors multiply: launch 0.9, slip 0.8 and a full pedal aim for 0.72.
  car.accelerationRatio = Lerp(car.accelerationRatio, launch * slipFactor * m_input.throttle, dt / throttleLerp);
  car.clutchRatio = Lerp(car.clutchRatio, clutchTarget, dt / clutchLerp);
  // StepShift leaves this ratio alone, so the brake holds its position during a shift.
  car.brakeRatio = Lerp(car.brakeRatio, brakeTarget, dt / gearShift.decelerationLerp);
}

}  // namespace Vehicles::Car
