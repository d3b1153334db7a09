/*
 * Holds one volume in decibels per mixer group, in group index order, and passes transition
 * requests to the mixer, which does the work.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer& mixer, std::string name, std::vector<float> volumesDecibels)
    : m_mixer(&mixer), m_volumes(std::move(volumesDecibels)) {
  SetName(std::move(name));
}

void AudioMixerSnapshot::TransitionTo(float seconds) const { m_mixer->TransitionToSnapshot(*this, seconds); }

}  // namespace engine
