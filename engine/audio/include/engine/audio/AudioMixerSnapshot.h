#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

/// A named set of group volumes of one mixer. Owned by its mixer; the std::shared_ptr the mixer hands
/// out keeps the mixer alive.
class AudioMixerSnapshot : public Object {
 public:
  AudioMixerSnapshot(AudioMixer& mixer, std::string name, std::vector<float> volumesDecibels);

  AudioMixer& audioMixer() const { return *m_mixer; }
  /// Volume in dB of each group, by the group's index.
  const std::vector<float>& volumesDecibels() const { return m_volumes; }

  /// Moves the mixer's group volumes linearly (in dB) from where they are now to this snapshot's over
  /// `seconds` of real time; 0 or less switches at once. A later transition starts from wherever this
  /// one has got to.
  void TransitionTo(float seconds) const;

 private:
  AudioMixer* m_mixer;
  std::vector<float> m_volumes;
};

}  // namespace engine
