#pragma once
// A short zoom-in pulse of the race camera on every up-shift of the player. After each rendered
// frame of the pulse the orthographic size is left up to `viewChange` smaller than it was drawn;
// the follow camera, which moves the size only part of the way to its target each update, then
// eases it back out. Sits next to the Camera (and the VehicleFollow) on the race camera.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace Cameras {

class GearShiftEffect : public engine::Component {
 public:
  /// Largest reduction of the orthographic size per rendered frame, world units.
  float viewChange = 0.1f;
  /// Length of the pulse, s.
  float duration = 0.5f;
  /// Pulse shape over the pulse's elapsed fraction.
  engine::AnimationCurve curve{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
  /// Game time of the last shift; 0 at start, so a pulse is drawn during the first `duration`.
  float lastShiftTime = 0.0f;
  /// A reduced size is to be written after the current render.
  bool viewChanged = false;
  float orthographicSizeBackup = 0.0f;

  /// The camera on the same object, found on first use; may be none.
  engine::Camera* camera();
  /// Starts (or restarts) the pulse at the current game time.
  void OnGearShift();

  /// Reads "viewChange", "duration" and "curve".
  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void OnDestroy() override;
  void OnPreRender() override;
  void OnPostRender() override;

 private:
  engine::Ref<engine::Camera> m_camera;
  engine::Event<int>::Id m_subscription = 0;
};

}  // namespace Cameras
