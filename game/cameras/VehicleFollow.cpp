/*
 * Adds speed, shake and acceleration lag to the target framing. Each camera update turns the
 * target's speed into a blend from 0 to 1, which moves offset and scale from their slow to their
 * fast values and sets the strength of the shake. The lag then shrinks the share of the distance
 * covered in that update. Shake and lag both carry state from one update to the next. Unlike the
 * base class, the camera's z is left as it is.
 */
#include "cameras/VehicleFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Units.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace Cameras {

using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

void VehicleFollow::Awake() {
  TargetFocus::Awake();
  FindRigidbody();
}

// Replaces the base version, so the bounds have to be measured here as well as the body looked up.
void VehicleFollow::OnTargetChanged() {
  UpdateBounds();
  FindRigidbody();
}

void VehicleFollow::FindRigidbody() {
  if (engine::Transform* t = target()) targetRigidbody = t->gameObject().GetComponent<engine::Rigidbody2D>();
}

engine::Vector2 VehicleFollow::Shake(float b, float deltaTime) {
  ShakeEffect& s = shakeEffect;
  if (!s.enabled) return {};
  // Used as seconds between two picks, despite the field names: a larger value makes the shake
  // change direction less often.
  const float period = s.minFrequency + b * (s.maxFrequency - s.minFrequency);
  const float now = engine::Time::time();
  if (now >= s.lastUpdate + period) {
    const float force = s.minForce + b * (s.maxForce - s.minForce);
    const float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    s.targetExtraPos = {force * std::cos(angle), force * std::sin(angle)};
    s.lastUpdate = now;
  }
  // Between picks the offset glides towards the last picked point instead of jumping to it.
  const float t = deltaTime / period;
  s.currentExtraPos = {Lerp(s.currentExtraPos.x, s.targetExtraPos.x, t), Lerp(s.currentExtraPos.y, s.targetExtraPos.y, t)};
  return {s.currentExtraPos.x * s.xAxisRatio, s.currentExtraPos.y * s.yAxisRatio};
}

void VehicleFollow::ApplyAccelerationLag(engine::Vector2 v, float& fx, float& fy) {
  AccelerationEffect& a = accelerationEffect;
  // The lag follows the frame's real velocity change, whatever the update mode hands in.
  const float frame = engine::Time::deltaTime();
  // A zero frame time would divide by zero below; the smoothed acceleration then stays as it was.
  if (frame <= 0.0f) return;
  // Absolute values, so braking holds the camera back just as speeding up does.
  const engine::Vector2 measured{std::fabs(v.x - oldVelocity.x) / frame, std::fabs(v.y - oldVelocity.y) / frame};
  const float t = frame / a.smoothnessLerp;
  currentAcceleration = {Lerp(currentAcceleration.x, measured.x, t), Lerp(currentAcceleration.y, measured.y, t)};
  // The horizontal rate alone decides whether the lag applies, for both axes.
  if (currentAcceleration.x <= a.minAcceleration) return;
  // This maxSpeed is in km/h, while the one in OnUpdateCamera is compared with plain units per
  // second. At or above it fade is 0 and the lag vanishes.
  const float fade = 1.0f - Clamp01(engine::Units::UnitsPerSecondToKmh(v.magnitude()) / a.maxSpeed);
  auto ratio = [&](float acceleration) {
    // With minAcceleration 2, maxAcceleration 10 and minRatio 0.5, an acceleration of 6 at
    // standstill gives 1 - 4 / 8 * 0.5 * 1 = 0.75, three quarters of the usual step. The clamp
    // covers rates outside the range.
    const float k = 1.0f - (acceleration - a.minAcceleration) / (a.maxAcceleration - a.minAcceleration) *
                               (1.0f - a.minRatio) * fade;
    return std::clamp(k, a.minRatio, 1.0f);
  };
  fx *= ratio(currentAcceleration.x);
  fy *= ratio(currentAcceleration.y);
}

void VehicleFollow::OnUpdateCamera(float deltaTime) {
  if (!target() || !camera) return;
  if (constantBoundsUpdate) UpdateBounds();
  // A target without a rigid body counts as standing still and gets the slow framing.
  const engine::Vector2 v = targetRigidbody ? targetRigidbody->velocity() : engine::Vector2{};
  // Speed 15 with maxSpeed 20 gives 0.75; anything faster stays at 1.
  const float b = Clamp01(std::min(v.magnitude(), maxSpeed) / maxSpeed);
  const engine::Vector2 offset{Lerp(center.x, center2.x, b), Lerp(center.y, center2.y, b)};
  engine::Vector2 desired = DesiredPosition(offset);
  desired = desired + Shake(b, deltaTime);

  // An axis with smoothing off gets factor 1 and lands on the desired point at once, unless the
  // lag below reduces it.
  float fx = lerpX ? deltaTime / lerp : 1.0f;
  float fy = lerpY ? deltaTime / lerp : 1.0f;
  if (accelerationEffect.enabled) ApplyAccelerationLag(v, fx, fy);
  // Stored after the lag has compared it with v; any earlier and the measured change would be
  // zero.
  oldVelocity = v;

  engine::Vector3 p = transform().position();
  transform().SetPosition({p.x + Clamp01(fx) * (desired.x - p.x), p.y + Clamp01(fy) * (desired.y - p.y), p.z});
  const float scale = targetScale + b * (targetScale2 - targetScale);
  camera->orthographicSize = Lerp(camera->orthographicSize, FramingSize(scale), deltaTime / lerp);
}

void VehicleFollow::Deserialize(const engine::FieldReader& r) {
  TargetFocus::Deserialize(r);
  r.Read("targetScale2", targetScale2);
  r.Read("center2", center2);
  r.Read("lerpX", lerpX);
  r.Read("lerpY", lerpY);
  r.Read("maxSpeed", maxSpeed);
  // Without this block the shake keeps its current settings; the same goes for the acceleration
  // block below.
  if (r.Has("shakeEffect")) {
    engine::FieldReader s = r.Child("shakeEffect");
    s.Read("enabled", shakeEffect.enabled);
    s.Read("minFrequency", shakeEffect.minFrequency);
    s.Read("maxFrequency", shakeEffect.maxFrequency);
    s.Read("minForce", shakeEffect.minForce);
    s.Read("maxForce", shakeEffect.maxForce);
    s.Read("xAxisRatio", shakeEffect.xAxisRatio);
    s.Read("yAxisRatio", shakeEffect.yAxisRatio);
  }
  if (r.Has("accelerationEffect")) {
    engine::FieldReader a = r.Child("accelerationEffect");
    a.Read("enabled", accelerationEffect.enabled);
    a.Read("minAcceleration", accelerationEffect.minAcceleration);
    a.Read("maxAcceleration", accelerationEffect.maxAcceleration);
    a.Read("minRatio", accelerationEffect.minRatio);
    a.Read("smoothnessLerp", accelerationEffect.smoothnessLerp);
    a.Read("maxSpeed", accelerationEffect.maxSpeed);
  }
}

}  // namespace Cameras
