#pragma once
// The race HUD's controls and instruments for the player's car. Before the start a pedal revs the
// engine (once the cars stand at the line); at the start it closes the clutch, holds full throttle
// and swaps the pedal for the shift buttons; three seconds later it offers the nitro button when
// the car has nitro. Every up-shift is rated by the driver and the rating shown for two seconds.
// It draws the rev dial with its needle and the good and nice arcs, the turbo dial, the nitro ring,
// the speed and the gear. Keyboard: up arrow or W for the pedal, space or right arrow to shift up,
// N for nitro, Escape to pause and resume; an on-screen button pauses too.
//
// Its presses go into the car's one input (the race manager hands it over); the shift's rating
// comes back through the driver's shift event.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Button;
class RectTransform;
class Text;
}  // namespace engine
namespace GameUI {
class UICircleProgress;
}
namespace Vehicles::Car {
class CarBehavior;
class CarDriverBehavior;
class HeldInput;
}  // namespace Vehicles::Car
class PauseMenu;

class CarController : public engine::Component {
 public:
  /// Geometry of the rev dial: angle of 0 rpm and of `maxRpm`, degrees, clockwise from start to end.
  struct RpmMeter {
    float startAngle = 225.0f;
    float endAngle = -25.0f;
    int maxRpm = 8000;
  };
  struct TurboGauge {
    float startAngle = 117.0f;
    float endAngle = -100.0f;
    float minPressure = -1.0f;
    float maxPressure = 2.0f;
    float zeroPressureOffset = 45.0f;
  };

  engine::Ref<Vehicles::Car::CarBehavior> carBehavior;
  engine::Ref<Vehicles::Car::CarDriverBehavior> carDriverBehavior;
  /// The car's one input source, handed over by the race manager with the car.
  std::shared_ptr<Vehicles::Car::HeldInput> input;

  engine::Ref<engine::GameObject> accelerationPedal;
  engine::Ref<engine::GameObject> nitroButton;
  engine::Ref<engine::GameObject> shiftButtons;
  engine::Ref<engine::RectTransform> pointer;
  engine::Ref<engine::GameObject> turboPressureRoot;
  engine::Ref<engine::RectTransform> turboGaugePointer;
  /// Rings drawn clockwise from their own "up": the progress is the arc's share of a full turn.
  engine::Ref<GameUI::UICircleProgress> goodCircleProgress;
  engine::Ref<GameUI::UICircleProgress> niceCircleProgress;
  engine::Ref<GameUI::UICircleProgress> remainingNitroBar;
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> gearText;
  engine::Ref<engine::Text> gearShiftMessage;
  engine::Ref<engine::AudioSource> gearShiftSound;
  /// The pause screen Escape and the pause button open; may be absent.
  engine::Ref<PauseMenu> pauseMenu;
  /// The on-screen pause button; may be absent.
  engine::Ref<engine::Button> pauseButton;
  RpmMeter rpmMeter;
  TurboGauge turboGauge;
  float circleBarsAngleOffset = -90.0f;
  float pointerAngleOffset = -90.0f;
  /// Seconds between two up-shift presses.
  float gearShiftDelay = 3.0f;
  bool started = false;
  bool hasNitro = false;
  float lastShiftTime = 0.0f;

  /// Gives the controls their car; call before the controls' first frame, or again on a new car.
  void SetCar(Vehicles::Car::CarDriverBehavior& driver, std::shared_ptr<Vehicles::Car::HeldInput> carInput);

  /// The pedal: full throttle while pressed, none when released; nothing before the intro is done.
  void AccelerationPedal(bool value);
  /// The up-shift button: nothing within `gearShiftDelay` of the last press (a refused shift
  /// restarts the wait too).
  void GearUp();
  /// The down-shift button: unrated, unannounced.
  void GearDown();
  void UseNitro(bool value);
  void EnableNitroButton();
  void DisableGearShiftMessage();
  /// Places the good and nice arcs for the driver's current window.
  void UpdateGearShiftBars();

  /// Needle angles, degrees, for the rev and turbo dials.
  float RpmNeedleAngle(float rpm) const;
  float TurboNeedleAngle(float pressureRatio) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  /// The driver began a rated shift that this controller asked for.
  void OnShift(int newGear, int quality);
  void ReadKeyboard();
  /// Opens the pause screen while the race is not over.
  void OpenPause();
  /// Connects the pedal, the up-shift, nitro and pause buttons to the calls above.
  void WireTouchControls();

  std::uint64_t m_shiftSubscription = 0;
  bool m_awaitingShift = false;
  bool m_pedalKey = false;
};
