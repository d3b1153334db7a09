/*
 * Computes a group's loudness by multiplying its own linear gain with those of all its ancestors;
 * two groups at about 0.5 each give 0.25. Volumes stay in the mixer and are looked up by index.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index)
    : m_mixer(&mixer), m_parent(parent), m_index(index) {
  SetName(std::move(name));
  if (parent != nullptr) {
    parent->m_children.push_back(this);
  }
}

float AudioMixerGroup::volumeDecibels() const { return m_mixer->GroupVolumeDecibels(m_index); }

float AudioMixerGroup::gain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g != nullptr; g = g->m_parent) {
    gain *= DecibelsToLinear(g->volumeDecibels());
  }
  return gain;
}

}  // namespace engine
