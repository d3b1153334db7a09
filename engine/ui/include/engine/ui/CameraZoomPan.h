#pragma once
// Lets the pointer move an orthographic camera over a large picture: the mouse wheel zooms
// about the point under the pointer, and a drag (mouse button or finger) pans so the world
// follows the pointer. Put it on the camera's object; it reads the input system each frame.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;

class CameraZoomPan : public Component {
 public:
  /// View-size factor per wheel notch (> 1); a notch away from the user zooms in.
  float zoomStep = 1.2f;
  /// Limits of the camera's orthographicSize, in world units; the size at Start is the
  /// default largest view.
  float minOrthographicSize = 0.25f;
  float maxOrthographicSize = 0.0f;

  /// Zooms by `notches` about `screenPoint` (pixels, y down), keeping the world point under it in place.
  void ZoomAbout(Vector2 screenPoint, float notches);
  /// Moves the view so the world follows a pointer that moved by `screenDelta` pixels.
  void Pan(Vector2 screenDelta);

  /// Reads "zoomStep", "minOrthographicSize" and "maxOrthographicSize".
  void Deserialize(const FieldReader& reader) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  Camera* camera() const;
};

}  // namespace engine
