#pragma once
// The car's driver. Its targets (throttle, clutch, shift requests, nitro) come from exactly one
// input source, chosen by whoever spawns the car: the player's controls, the computer driver, the
// network, a replay or an autopilot. The source is asked at the end of each frame, after every
// component's update, so the order of components never matters; its value drives the next frame.
// Besides the pilot only the race manager acts here: it holds the brake and shifts into first
// gear at the start. Each frame the driver smooths the targets into the car's pedal ratios,
// shaping the throttle by a per-gear launch curve and a wheel-slip compensation, and plays a gear
// change out over the gearbox's shift duration: throttle off, clutch in, neutral, new gear,
// clutch out.
//
// Every requested change is rated against a window of engine speeds (Bad below the good start,
// Nice inside the nice window, Good otherwise); the rating sets how fast full throttle returns.

#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "vehicles/car/DriverInput.h"

namespace engine {
class AudioSource;
}

namespace Vehicles::Car {

class CarBehavior;
class DriverInputSource;

class CarDriverBehavior : public engine::Component {
 public:
  enum class GearShiftQuality : unsigned char { Bad = 0, Good = 1, Nice = 2 };

  struct GearShiftArgs {
    GearShiftArgs(int newGear_, GearShiftQuality quality_) : newGear(newGear_), quality(quality_) {}
    int newGear;
    GearShiftQuality quality;
  };

  struct GearShift {
    float decelerationLerp = 0.2f;
    float clutchPressLerp = 0.1f;
    float clutchPressOffset = 0.5f;
    float neutralGearOffset = 0.8f;
  };

  engine::Event<GearShiftArgs> onShiftGearEvent;
  engine::Ref<CarBehavior> carBehavior;
  std::vector<engine::AnimationCurve> accelerationCurves;  // one per forward gear
  float accelerationLerp = 0.2f;
  engine::AnimationCurve slipCompensationCurve;
  float maxSlip = 2.0f;
  std::vector<float> clutchReleaseLerps{4.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.3f};
  GearShift gearShift;
  engine::Ref<engine::AudioSource> gearShiftSound;

  /// Makes `source` the one pilot of this car, replacing any other; null leaves the targets as
  /// they are. The source is asked for its first input at once.
  void SetInputSource(std::shared_ptr<DriverInputSource> source);
  const std::shared_ptr<DriverInputSource>& inputSource() const { return m_source; }
  /// The targets the pilot last asked for.
  const DriverInput& input() const { return m_input; }
  float acceleration() const { return m_input.throttle; }
  float clutchRatio() const { return m_input.clutch; }

  float gearShiftGoodStartPoint() const { return m_goodStart; }
  float gearShiftNiceStartPoint() const { return m_niceStart; }
  float gearShiftNiceEndPoint() const { return m_niceEnd; }
  float gearShiftTime() const { return m_gearShiftTime; }
  bool shiftingGear() const { return m_shiftingGear; }
  int newGear() const { return m_newGear; }
  GearShiftQuality gearShiftQuality() const { return m_quality; }
  bool braking() const { return m_braking; }

  /// Rated shift one gear up or down; true when a shift was started. Pilots ask through their
  /// input; the race manager calls these for the shift into first gear at the start.
  bool ShiftGear(bool up);
  bool ShiftGear(bool up, GearShiftQuality& quality);
  bool ShiftGear(int gear);
  bool ShiftGear(int gear, GearShiftQuality& quality);
  /// Starts a shift with a rating given from outside (a network replay): no rating, no event.
  void ShiftGearWithQuality(int gear, GearShiftQuality quality);
  /// Held by the race manager on the line and by the tuning scene's display car.
  void Brake(bool value) { m_braking = value; }

  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void TakeInput();
  bool Refuses(int gear) const;
  void BeginShift(int gear, GearShiftQuality quality);
  void UpdateShiftPoints(int gear);
  void StepShift(float dt);
  void StepDriving(float dt);

  float m_goodStart = 0.8f;
  float m_niceStart = 0.9f;
  float m_niceEnd = 0.95f;
  float m_gearShiftTime = 0.0f;
  bool m_shiftingGear = false;
  int m_newGear = 0;
  bool m_gearShiftSoundPlayed = false;
  GearShiftQuality m_quality = GearShiftQuality::Nice;
  bool m_braking = false;
  std::shared_ptr<DriverInputSource> m_source;
  DriverInput m_input;
};

}  // namespace Vehicles::Car
