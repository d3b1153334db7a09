#pragma once

#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

/// Gives each race a random time of day when the scene is created: the ambient light, the sun's
/// intensity, the sky and its tint, and the class-wide night flag the race reads to switch the
/// cars' lights on. The time does not change during the race.
class DayNightCycle : public engine::Component {
 public:
  /// Hours at which the light curve begins and ends.
  static constexpr float DAY_START_TIME = 6.0f;
  static constexpr float DAY_END_TIME = 19.0f;
  /// The drawn time is night; set on creation of the scene's cycle.
  static inline bool isNight = false;

  engine::Ref<engine::Light> sunLight;
  std::shared_ptr<engine::Material> dayMaterial;
  std::shared_ptr<engine::Material> nightMaterial;
  /// Daylight 0..1 over the day fraction between DAY_START_TIME and DAY_END_TIME.
  engine::AnimationCurve dayLightCurve =
      engine::AnimationCurve::Flat({{0.0f, 0.0f}, {0.1f, 0.9f}, {0.5f, 1.0f}, {0.9f, 0.9f}, {1.0f, 0.0f}});
  engine::Color dayColor{0.8f, 0.8f, 0.0f, 1.0f};
  engine::Color nightColor{0.0f, 0.1f, 0.1f, 1.0f};
  engine::Color skyboxNightColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color skyboxDayColor{1.0f, 1.0f, 1.0f, 1.0f};
  float minLightIntensity = 0.4f;
  float maxLightIntensity = 1.0f;
  /// The drawn time as a day fraction 0..1, its hour and its minutes.
  float currentTime = 0.0f;
  int currentHour = 0;
  int currentMinutes = 0;

  /// Draws the time of day and lights the scene for it.
  void Awake() override;
  /// Lights the scene for `dayFraction` (0..1, clamped) instead of a drawn time: the preview's
  /// chosen hour. Sets every field and flag as the draw does.
  void ApplyTime(float dayFraction);
  /// Daylight 0..1 at hour `hour` (0..24) with this cycle's curve.
  float DaylightAt(float hour) const;

  /// Reads "sunLight" (object path), "dayMaterial", "nightMaterial" (asset paths), "dayLightCurve",
  /// the four colours and the two intensities by their names.
  void Deserialize(const engine::FieldReader& reader) override;
};
