/*
 * Zooms an orthographic camera on the same object with the mouse wheel and pans it with a single
 * moving touch. Start settles the size limits, then Update reads the input and hands it to
 * ZoomAbout and Pan, which both move the camera.
 */
#include "engine/ui/CameraZoomPan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* CameraZoomPan::camera() const { return GetComponent<Camera>(); }

void CameraZoomPan::Start() {
  Camera* cam = camera();
  if (!cam) {
    Log::Warning("CameraZoomPan on " + gameObject().name() + " has no Camera beside it; it does nothing.");
    return;
  }
  // A maximum of zero or less takes the camera's starting size, so zooming out stops at the
  // opening view.
  if (maxOrthographicSize <= 0.0f) maxOrthographicSize = cam->orthographicSize;
  minOrthographicSize = std::clamp(minOrthographicSize, 1e-3f, maxOrthographicSize);
}

void CameraZoomPan::ZoomAbout(Vector2 screenPoint, float notches) {
  Camera* cam = camera();
  if (!cam || notches == 0.0f || !(zoomStep > 1.0f)) return;
  const float upper = maxOrthographicSize > 0.0f ? maxOrthographicSize : cam->orthographicSize;
  const float lower = std::min(std::max(minOrthographicSize, 1e-3f), upper);
  const float before = cam->orthographicSize;
  // With a zoomStep of 2, one notch takes size 8 to 4, if the limits allow.
  const float after = std::clamp(before * std::pow(zoomStep, -notches), lower, upper);
  if (after == before) return;
  // Must be read before the size changes. Scaling the camera's offset from it by k keeps that
  // world point under the pointer: with k 0.5, an anchor 6 units away ends 3 away.
  const Vector3 anchor = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  const Vector3 at = cam->transform().position();
  const float k = after / before;
  cam->orthographicSize = after;
  cam->transform().SetPosition({anchor.x + (at.x - anchor.x) * k, anchor.y + (at.y - anchor.y) * k, at.z});
}

void CameraZoomPan::Pan(Vector2 screenDelta) {
  Camera* cam = camera();
  if (!cam || cam->pixelHeight() <= 0) return;
  // orthographicSize is half the view's height, so size 5 on 1000 pixels gives 0.01 units per
  // pixel.
  const float unitsPerPixel = 2.0f * cam->orthographicSize / float(cam->pixelHeight());
  const Vector3 at = cam->transform().position();
  // Screen y grows downward, the world's upward.
  cam->transform().SetPosition({at.x - screenDelta.x * unitsPerPixel, at.y + screenDelta.y * unitsPerPixel, at.z});
}

void CameraZoomPan::Update() {
  InputSystem* input = InputSystem::Current();
  if (!input) return;
  const float notches = input->mouseScrollDelta().y;
  if (notches != 0.0f) ZoomAbout({input->mousePosition().x, input->mousePosition().y}, notches);
  if (input->touchCount() == 1) {
    const Touch touch = input->GetTouch(0);
    if (touch.phase == TouchPhase::Moved) Pan(touch.deltaPosition);
  }
}

void CameraZoomPan::Deserialize(const FieldReader& reader) {
  reader.Read("zoomStep", zoomStep);
  reader.Read("minOrthographicSize", minOrthographicSize);
  reader.Read("maxOrthographicSize", maxOrthographicSize);
}

}  // namespace engine
