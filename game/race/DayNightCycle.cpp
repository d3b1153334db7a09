/*
 * Turns one day fraction into the look of the scene. ApplyTime derives the clock and a daylight
 * value from the fraction, and that value sets the night flag, ambient colour, sun intensity and
 * tinted sky. Awake passes it a random fraction, while a caller with a chosen hour can call it
 * directly.
 */
#include "race/DayNightCycle.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace {

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void DayNightCycle::Awake() { ApplyTime(engine::Random::value()); }

float DayNightCycle::DaylightAt(float hour) const {
  // Hour 12.5 gives 6.5 / 13 = 0.5, the middle of the curve. Hours before 6 or after 19 clamp to
  // the curve's two ends.
  const float t = (hour - DAY_START_TIME) / (DAY_END_TIME - DAY_START_TIME);
  return dayLightCurve.Evaluate(engine::Mathf::Clamp01(t));
}

void DayNightCycle::ApplyTime(float dayFraction) {
  const float d = engine::Mathf::Clamp01(dayFraction);
  currentTime = d;
  const float h = 24.0f * d;
  currentHour = static_cast<int>(h);
  currentMinutes = static_cast<int>((h - static_cast<float>(currentHour)) * 60.0f);
  const float c = DaylightAt(h);
  isNight = c < 0.5f;
  const float e = engine::Mathf::Clamp01(c);
  engine::RenderSettings::SetAmbientLight(Mix(nightColor, dayColor, e));
  if (sunLight) sunLight->intensity = minLightIntensity + e * (maxLightIntensity - minLightIntensity);
  // The sky swaps at the same 0.5 that sets isNight, while the tint blends: a daylight of 0.5
  // shows the day sky with a half-way tint.
  const std::shared_ptr<engine::Material>& sky = c >= 0.5f ? dayMaterial : nightMaterial;
  if (!sky) return;
  // A copy, so the tint leaves the shared sky untouched for the next race.
  auto tinted = std::make_shared<engine::Material>(*sky);
  tinted->SetColor("_Tint", Mix(skyboxNightColor, skyboxDayColor, e));
  engine::RenderSettings::SetSkybox(std::move(tinted));
}

void DayNightCycle::Deserialize(const engine::FieldReader& r) {
  engine::Ref<engine::Light> sun;
  r.ReadComponent("sunLight", sun);
  if (sun) sunLight = sun;
  r.ReadAsset("dayMaterial", dayMaterial);
  r.ReadAsset("nightMaterial", nightMaterial);
  r.Read("dayLightCurve", dayLightCurve);
  r.Read("dayColor", dayColor);
  r.Read("nightColor", nightColor);
  r.Read("skyboxNightColor", skyboxNightColor);
  r.Read("skyboxDayColor", skyboxDayColor);
  r.Read("minLightIntensity", minLightIntensity);
  r.Read("maxLightIntensity", maxLightIntensity);
}
