/*
 * Turns the player's gear shift event into a brief zoom of the camera on the same object. A shift
 * just stamps the time; from it OnPreRender works out the reduced size, and OnPostRender writes
 * that size once the frame is drawn.
 */
#include "cameras/GearShiftEffect.h"

#include "cameras/PlayerGearShifts.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Cameras {

void GearShiftEffect::Deserialize(const engine::FieldReader& r) {
  r.Read("viewChange", viewChange);
  r.Read("duration", duration);
  r.Read("curve", curve);
  // OnPreRender divides by duration, so zero must not get through.
  if (duration <= 0.0f) {
    r.Warn("duration", "must be positive; the pulse lasts 0.5 s");
    duration = 0.5f;
  }
}

void GearShiftEffect::Awake() {
  m_subscription = PlayerGearShifts().Subscribe([this](engine::Object*, const int&) { OnGearShift(); });
}

// The event outlives this component and its handler captures this, so it has to be removed here.
void GearShiftEffect::OnDestroy() { PlayerGearShifts().Unsubscribe(m_subscription); }

engine::Camera* GearShiftEffect::camera() {
  if (!m_camera) m_camera = GetComponent<engine::Camera>();
  return m_camera.get();
}

void GearShiftEffect::OnGearShift() { lastShiftTime = engine::Time::time(); }

void GearShiftEffect::OnPreRender() {
  engine::Camera* cam = camera();
  // Elapsed share of the pulse: 0.25 s after a shift with a duration of 0.5 s gives 0.5, where the
  // default curve peaks and the full viewChange is taken off.
  const float x = (engine::Time::time() - lastShiftTime) / duration;
  viewChanged = cam && x <= 1.0f;
  // The frame is drawn with the size it has; the reduction is written after it.
  if (viewChanged) orthographicSizeBackup = cam->orthographicSize - viewChange * engine::Mathf::Clamp01(curve.Evaluate(x));
}

void GearShiftEffect::OnPostRender() {
  if (viewChanged && camera()) camera()->orthographicSize = orthographicSizeBackup;
}

}  // namespace Cameras
