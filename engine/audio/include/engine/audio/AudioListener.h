#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The ears of the scene, usually on the camera: positional sources are heard from its object's
/// position. The last one enabled is the one used; with none, sources are heard from the origin.
/// The static members are the global volume and pause of all audio.
class AudioListener : public Component {
 public:
  /// Global volume, 0 to 1, multiplying every voice.
  static float volume();
  static void SetVolume(float volume);
  /// Holds every source where it is (adverts, a paused app); sources started meanwhile wait too.
  static bool pause();
  static void SetPause(bool paused);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
