#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

/// One bus of a mixer. Sources send their output to a group; its volume, and that of every group above
/// it up to the master, scale the source. Owned by its mixer: hold it through the std::shared_ptr the
/// mixer hands out, which keeps the mixer alive.
class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index);

  AudioMixer& audioMixer() const { return *m_mixer; }
  /// None for the master group.
  AudioMixerGroup* parent() const { return m_parent; }
  const std::vector<AudioMixerGroup*>& children() const { return m_children; }
  /// Position in the mixer's group list (master first).
  int index() const { return m_index; }

  /// This group's own current volume in dB.
  float volumeDecibels() const;
  /// Linear gain through this group and all above it.
  float gain() const;

 private:
  friend class AudioMixer;

  AudioMixer* m_mixer;
  AudioMixerGroup* m_parent;
  std::vector<AudioMixerGroup*> m_children;
  int m_index;
};

}  // namespace engine
