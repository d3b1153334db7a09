/*
 * Converts points between world, viewport and screen space for an orthographic view, finds the
 * world box in view and picks the main camera. World and viewport conversions undo each other
 * through the camera's position, rotation and half extents. The screen pair adds the pixel size
 * and flips y, since screen y runs down and viewport y up. World to screen and back simply chain
 * these two stages.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  // A positive m_aspect overrides the screen's ratio; a screen without height gives 1 instead of a
  // division by zero.
  if (m_aspect > 0.0f) return m_aspect;
  int h = pixelHeight();
  return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  // orthographicSize is half the visible height: with size 5 and aspect 2, halfW is 10, so local x
  // 5 lands at viewport 0.5 + 5 / 20 = 0.75.
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // A view of zero extent maps every point to the middle, which avoids dividing by zero.
  return {halfW != 0.0f ? 0.5f + local.x / (2.0f * halfW) : 0.5f, halfH != 0.0f ? 0.5f + local.y / (2.0f * halfH) : 0.5f,
          local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  Vector3 local{(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z};
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  // At least one pixel each way, so a screen of zero size cannot divide by zero.
  float w = float(std::max(1, pixelWidth())), h = float(std::max(1, pixelHeight()));
  return {screen.x / w, 1.0f - screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * float(pixelWidth()), (1.0f - viewport.y) * float(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Bounds Camera::viewBounds() const {
  // All four corners are needed because a rolled camera's view is a tilted rectangle; the box then
  // encloses it and is larger than the view.
  Bounds b(ViewportToWorldPoint({0, 0, 0}), Vector3{});
  b.Encapsulate(ViewportToWorldPoint({1, 0, 0}));
  b.Encapsulate(ViewportToWorldPoint({0, 1, 0}));
  b.Encapsulate(ViewportToWorldPoint({1, 1, 0}));
  return b;
}

bool Camera::IsVisible(const Bounds& bounds) const {
  Bounds view = viewBounds();
  Vector3 a0 = view.min(), a1 = view.max(), b0 = bounds.min(), b1 = bounds.max();
  // Depth is ignored, and boxes that merely touch at an edge count as visible.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y;
}

namespace {
bool IsTaggedMain(const Camera& c) { return c.gameObject().CompareTag("MainCamera"); }
}  // namespace

Camera* Camera::main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  // Asked for many times a frame: the camera found last stands while it is still enabled and
  // tagged, and a handle reads null once it is gone, so the search runs only when it changes.
  static Ref<Camera> last;
  if (Camera* c = last.get(); c && !c->destroyPending() && c->isActiveAndEnabled() && IsTaggedMain(*c)) return c;
  last = nullptr;
  Camera* first = nullptr;
  for (Camera* c : engine->FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (IsTaggedMain(*c)) {
      last = c;
      return c;
    }
    // The first enabled untagged camera is only a fallback. It is not stored in last, so later
    // calls search again and a tagged camera can take over.
    if (!first) first = c;
  }
  return first;
}

void Camera::Deserialize(const FieldReader& reader) {
  reader.Read("orthographicSize", orthographicSize);
  reader.Read("backgroundColor", backgroundColor);
  reader.ReadEnum("clearFlags", clearFlags, kClearFlagsNames);
  reader.Read("depth", depth);
  reader.Read("cullingMask", cullingMask);
}

}  // namespace engine
