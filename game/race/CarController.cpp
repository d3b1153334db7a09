/*
 * Turns touch and keyboard actions into the player's car input and shows the car's state on the
 * dials and texts. Controls write into the shared HeldInput, which the driver takes; a shift's
 * rating comes back through the driver's event to OnShift. SetCar supplies the car, driver and
 * input, and Update does nothing until it has. Once the race starts, Update holds the throttle
 * open, swaps the pedal for the shift buttons and schedules the nitro button.
 */
#include "race/CarController.h"

#include <cmath>
#include <functional>
#include <string>

#include "cameras/PlayerGearShifts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/GameplayManager.h"
#include "race/PauseMenu.h"
#include "ui/UICircleProgress.h"
#include "settings/Language.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/HeldInput.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Transmission.h"

using Vehicles::Car::CarDriverBehavior;

namespace {
// Seconds after the start before the nitro button, and how long a shift's rating shows.
constexpr float kNitroAfter = 3.0f;
constexpr float kMessageSeconds = 2.0f;
// The turbo needle's sweep per unit of pressure ratio over the gauge's range.
constexpr float kTurboSweep = -2.5f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void Rotate(engine::Component* c, float degrees) {
  if (c) c->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

const char* RatingKey(CarDriverBehavior::GearShiftQuality q) {
  switch (q) {
    case CarDriverBehavior::GearShiftQuality::Nice: return "nice_shift";
    case CarDriverBehavior::GearShiftQuality::Good: return "good_shift";
    case CarDriverBehavior::GearShiftQuality::Bad: return "bad_shift";
  }
  return "bad_shift";
}
}  // namespace

// Drops the old driver's subscription before the pointer is replaced, so a second call does not
// leave this controller listening to two cars.
void CarController::SetCar(CarDriverBehavior& driver, std::shared_ptr<Vehicles::Car::HeldInput> carInput) {
  if (carDriverBehavior && m_shiftSubscription) carDriverBehavior->onShiftGearEvent.Unsubscribe(m_shiftSubscription);
  carDriverBehavior = &driver;
  carBehavior = driver.carBehavior;
  input = std::move(carInput);
  m_shiftSubscription = driver.onShiftGearEvent.Subscribe([this](engine::Object*, const CarDriverBehavior::GearShiftArgs& a) {
    // Only a shift asked for through GearUp is shown; others raised by the driver pass unnoticed
    // here.
    if (m_awaitingShift) OnShift(a.newGear, static_cast<int>(a.quality));
  });
}

namespace {

// Holds `down` while a finger (or the mouse) is on the object: the pedal and the nitro button.
void OnHold(engine::GameObject* object, std::function<void(bool)> down) {
  if (!object) return;
  auto* trigger = object->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = object->AddComponent<engine::EventTrigger>();
  trigger->AddListener(engine::EventTriggerType::PointerDown, [down](engine::PointerEventData&) { down(true); });
  trigger->AddListener(engine::EventTriggerType::PointerUp, [down](engine::PointerEventData&) { down(false); });
}

}  // namespace

void CarController::WireTouchControls() {
  // The listeners sit on other objects and may outlive this controller: they hold it by handle.
  engine::Ref<CarController> self(this);
  OnHold(accelerationPedal.get(), [self](bool held) {
    if (self) self->AccelerationPedal(held);
  });
  OnHold(nitroButton.get(), [self](bool held) {
    if (self) self->UseNitro(held);
  });
  if (engine::GameObject* buttons = shiftButtons.get())
    if (engine::Transform* up = buttons->transform().Find("Up"))
      if (auto* button = up->gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
          if (self) self->GearUp();
        });
  if (pauseButton)
    pauseButton->onClick.AddListener([self] {
      if (self) self->OpenPause();
    });
}

// Opening state: the pedal is shown for revving at the line, while shift and nitro buttons stay
// hidden until Update and EnableNitroButton bring them in.
void CarController::Start() {
  WireTouchControls();
  SetActive(accelerationPedal, true);
  SetActive(shiftButtons, false);
  SetActive(nitroButton, false);
  SetActive(turboPressureRoot, carBehavior && carBehavior->turbo);
  if (gearShiftMessage) gearShiftMessage->gameObject().SetActive(false);
  UpdateGearShiftBars();
}

// Writes a full or closed throttle with nothing between, and is ignored until the intro is done.
void CarController::AccelerationPedal(bool value) {
  if (!GameplayManager::introDone || !input) return;
  input->value.throttle = value ? 1.0f : 0.0f;
}

void CarController::GearUp() {
  if (!carDriverBehavior || !input) return;
  // Presses closer together than gearShiftDelay are dropped: with a delay of 0.5, a press at 10.0
  // s counts, one at 10.3 s does not, and one at 10.5 s does. Dropped presses do not restart the
  // wait.
  if (engine::Time::time() - lastShiftTime < gearShiftDelay) return;
  lastShiftTime = engine::Time::time();
  // The driver rates the shift when it takes the input at the end of this frame; OnShift shows it.
  input->value.shiftUp = true;
  m_awaitingShift = true;
}

// Clears the wait first, so one request shows one rating. The text falls back to the key itself
// when the language has no entry.
void CarController::OnShift(int /*newGear*/, int quality) {
  m_awaitingShift = false;
  if (gearShiftMessage) {
    const char* key = RatingKey(static_cast<CarDriverBehavior::GearShiftQuality>(quality));
    gearShiftMessage->SetText(GameSettings::Language::GetString(key).value_or(key));
    gearShiftMessage->gameObject().SetActive(true);
    CancelInvoke("DisableGearShiftMessage");
    Invoke([this] { DisableGearShiftMessage(); }, kMessageSeconds);
  }
  if (gearShiftSound) gearShiftSound->Play();
  UpdateGearShiftBars();
  auto& shifts = Cameras::PlayerGearShifts();
  if (shifts.hasSubscribers()) shifts.Invoke(this, carBehavior ? carBehavior->gear() + 1 : 0);
}

void CarController::GearDown() {
  if (input) input->value.shiftDown = true;
}

// Works only after EnableNitroButton has set hasNitro, so the N key does nothing early in the race
// either.
void CarController::UseNitro(bool value) {
  if (hasNitro && input) input->value.nitro = value;
}

// Runs a few seconds after the start. A car without nitro, or with none left, never gets the
// button.
void CarController::EnableNitroButton() {
  if (!carBehavior || !carBehavior->nitro || carBehavior->remainingNitro() <= 0.0f) return;
  SetActive(nitroButton, true);
  hasNitro = true;
}

void CarController::DisableGearShiftMessage() {
  if (gearShiftMessage) gearShiftMessage->gameObject().SetActive(false);
}

// Places the good and nice arcs on the rpm dial. The shift points are fractions of the motor's top
// rpm, so they are rescaled to the dial's range. With a motor of 8000, a dial of 10000, a sweep of
// 270 degrees and a good point of 0.9, the arc starts 0.72 of the way round, 194.4 degrees, and
// its fill is 0.1 * 0.8 * 270 / 360 = 0.06 of a circle.
void CarController::UpdateGearShiftBars() {
  if (!carBehavior || !carDriverBehavior || !carBehavior->motor) return;
  const float m = static_cast<float>(carBehavior->motor->maxRpm), r = static_cast<float>(rpmMeter.maxRpm);
  const float s = rpmMeter.startAngle, sweep = rpmMeter.startAngle - rpmMeter.endAngle;
  const float g = carDriverBehavior->gearShiftGoodStartPoint(), ns = carDriverBehavior->gearShiftNiceStartPoint(),
              ne = carDriverBehavior->gearShiftNiceEndPoint();
  // The good arc runs from its start point to the motor's top rpm, so it also spans the nice
  // range.
  if (goodCircleProgress) {
    Rotate(goodCircleProgress.get(), circleBarsAngleOffset + s - sweep * (g * m / r));
    goodCircleProgress->SetProgress((1.0f - g) * m / r * sweep / 360.0f);
  }
  if (niceCircleProgress) {
    Rotate(niceCircleProgress.get(), circleBarsAngleOffset + s - sweep * (ns * m / r));
    niceCircleProgress->SetProgress((ne - ns) * m / r * sweep / 360.0f);
  }
}

// Linear in rpm and turning negative from the offset: 5000 on a 10000 dial with a 270 degree sweep
// gives the offset minus 135.
float CarController::RpmNeedleAngle(float rpm) const {
  return pointerAngleOffset - rpm / static_cast<float>(rpmMeter.maxRpm) * (rpmMeter.startAngle - rpmMeter.endAngle);
}

// With angles 90 to -90, a pressure range of 2 and a ratio of 0.4, the factor is 0.4 / 2 * -2.5 =
// -0.5, which gives 90 - 90 = 0 degrees.
float CarController::TurboNeedleAngle(float p) const {
  const auto& t = turboGauge;
  return t.startAngle + (t.startAngle - t.endAngle) * (p / (t.maxPressure - t.minPressure) * kTurboSweep);
}

void CarController::ReadKeyboard() {
  using engine::Input;
  using engine::KeyCode;
  const bool pedal = Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W);
  // Acts only when the key changes, so an idle keyboard does not release a pedal held by touch
  // each frame. After the start Update owns the throttle.
  if (pedal != m_pedalKey && !GameplayManager::raceStarted) AccelerationPedal(pedal);
  m_pedalKey = pedal;
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::RightArrow)) GearUp();
  if (Input::GetKeyDown(KeyCode::N)) UseNitro(true);
  if (Input::GetKeyUp(KeyCode::N)) UseNitro(false);
  // Escape opens the pause screen and, pressed again, closes it.
  if (Input::GetKeyDown(KeyCode::Escape)) {
    if (pauseMenu && pauseMenu->gameObject().activeSelf())
      pauseMenu->Resume();
    else
      OpenPause();
  }
}

// Refused once the race is really over.
void CarController::OpenPause() {
  if (pauseMenu && !GameplayManager::raceOverReally) pauseMenu->Pause();
}

void CarController::Update() {
  if (!carDriverBehavior || !carBehavior) return;
  ReadKeyboard();
  if (GameplayManager::raceStarted) {
    // Repeated each frame, so a finger lifted from the pedal at the start cannot leave the
    // throttle closed.
    AccelerationPedal(true);
    // One-time handover at the start; the flag keeps the nitro timer from being scheduled again
    // every frame.
    if (!started) {
      if (input) input->value.clutch = 1.0f;
      SetActive(accelerationPedal, false);
      SetActive(shiftButtons, true);
      Invoke([this] { EnableNitroButton(); }, kNitroAfter);
      started = true;
    }
    // No higher gear is left, so the buttons go. This must follow the block above, which shows
    // them.
    if (carBehavior->transmission && carBehavior->gear() == carBehavior->transmission->gearsCount())
      SetActive(shiftButtons, false);
  }
  // The bar is scaled so that 2 units of nitro give a progress of 1, and 1 unit gives 0.5.
  if (hasNitro && remainingNitroBar) remainingNitroBar->SetProgress(carBehavior->remainingNitro() * 0.5f);
  Rotate(pointer.get(), RpmNeedleAngle(carBehavior->motorRpm()));
  Rotate(turboGaugePointer.get(), TurboNeedleAngle(carBehavior->turboPressureRatio()));
  // The fraction is cut, not rounded: 99.9 shows as 99.
  if (speedText) speedText->SetText(std::to_string(static_cast<int>(std::trunc(carBehavior->speed()))));
  if (gearText) gearText->SetText(std::to_string(carBehavior->gear()));
}

// The subscribed callback holds a bare pointer to this controller, so it must be removed before
// the controller goes.
void CarController::OnDestroy() {
  if (carDriverBehavior && m_shiftSubscription) carDriverBehavior->onShiftGearEvent.Unsubscribe(m_shiftSubscription);
}

void CarController::Deserialize(const engine::FieldReader& r) {
  r.ReadObject("accelerationPedal", accelerationPedal);
  r.ReadObject("nitroButton", nitroButton);
  r.ReadObject("shiftButtons", shiftButtons);
  r.ReadComponent("pointer", pointer);
  r.ReadObject("turboPressureRoot", turboPressureRoot);
  r.ReadComponent("turboGaugePointer", turboGaugePointer);
  r.ReadComponent("goodCircleProgress", goodCircleProgress);
  r.ReadComponent("niceCircleProgress", niceCircleProgress);
  r.ReadComponent("remainingNitroBar", remainingNitroBar);
  r.ReadComponent("speedText", speedText);
  r.ReadComponent("gearText", gearText);
  r.ReadComponent("gearShiftMessage", gearShiftMessage);
  r.ReadComponent("gearShiftSound", gearShiftSound);
  r.ReadComponent("pauseMenu", pauseMenu);
  r.ReadComponent("pauseButton", pauseButton);
  // The dial's maxRpm is a divisor for the needle and both arcs, so scene data must give a
  // non-zero value; likewise the turbo gauge's two pressures must differ.
  auto m = r.Child("rpmMeter");
  m.Read("startAngle", rpmMeter.startAngle);
  m.Read("endAngle", rpmMeter.endAngle);
  m.Read("maxRpm", rpmMeter.maxRpm);
  auto t = r.Child("turboGauge");
  t.Read("startAngle", turboGauge.startAngle);
  t.Read("endAngle", turboGauge.endAngle);
  t.Read("minPressure", turboGauge.minPressure);
  t.Read("maxPressure", turboGauge.maxPressure);
  t.Read("zeroPressureOffset", turboGauge.zeroPressureOffset);
  r.Read("circleBarsAngleOffset", circleBarsAngleOffset);
  r.Read("pointerAngleOffset", pointerAngleOffset);
  r.Read("gearShiftDelay", gearShiftDelay);
}
