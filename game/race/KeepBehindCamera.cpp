/*
 * Re-places the object from the main camera each LateUpdate, replacing x and y and keeping its own
 * z; without a main camera it stays put.
 */
#include "race/KeepBehindCamera.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Camera.h"

void KeepBehindCamera::LateUpdate() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 c = cam->transform().position();
  // The orthographic size is half the view's height: size 5 at aspect 2 gives 10, so margin 2 puts
  // the object 12 left of the camera.
  const float halfWidth = cam->orthographicSize * cam->aspect();
  transform().SetPosition({c.x - halfWidth - margin, c.y, transform().position().z});
}

void KeepBehindCamera::Deserialize(const engine::FieldReader& r) { r.Read("margin", margin); }
