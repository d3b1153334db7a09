/*
 * Works out each group's volume from two layers: m_snapshotVolumes, which snapshots drive, and
 * m_overrides, which exposed parameters set and which win. TransitionToSnapshot records a start
 * and a target, and Advance moves between them each frame. All these vectors are indexed by group,
 * so their sizes must match.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Decibels.h"

namespace engine {

AudioMixer::AudioMixer(Private, std::string name) { SetName(std::move(name)); }

std::shared_ptr<AudioMixerGroup> AudioMixer::masterGroup() {
  // The returned pointer addresses the group but shares the mixer's ownership count, so holding a
  // group keeps the whole mixer alive.
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), m_groups.front().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) {
  const int index = FindGroupIndex(groupName);
  if (index < 0) {
    return nullptr;
  }
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), m_groups[static_cast<std::size_t>(index)].get());
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view snapshotName) {
  const int index = FindSnapshotIndex(snapshotName);
  if (index < 0) {
    return nullptr;
  }
  return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), m_snapshots[static_cast<std::size_t>(index)].get());
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
  assert(&snapshot.audioMixer() == this && "a snapshot only drives its own mixer");
  // Repeats the assert for builds with NDEBUG: another mixer's volumes are indexed by its own
  // groups and may differ in number.
  if (&snapshot.audioMixer() != this) {
    return;
  }
  if (AudioSystem* system = AudioSystem::Find()) {
    system->TrackMixer(shared_from_this());  // so the frame loop moves the transition on
  }
  // Starting from the current volumes, even halfway through another transition, avoids a jump.
  m_transitionFrom = m_snapshotVolumes;
  m_transitionTo = snapshot.volumesDecibels();
  m_transitionElapsed = 0.0f;
  if (seconds > 0.0f) {
    m_transitionDuration = seconds;
  } else {
    // A duration of zero means no transition is running, so this also cancels one in progress.
    m_transitionDuration = 0.0f;
    m_snapshotVolumes = m_transitionTo;
  }
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const int* index = FindParameter(parameter);
  if (index == nullptr) {
    return false;
  }
  // Only the override changes. Snapshot transitions go on underneath, so ClearFloat returns the
  // group to wherever they have got to by then.
  m_overrides[static_cast<std::size_t>(*index)] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  const int* index = FindParameter(parameter);
  if (index == nullptr) {
    return std::nullopt;
  }
  return GroupVolumeDecibels(*index);
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const int* index = FindParameter(parameter);
  if (index == nullptr) {
    return false;
  }
  m_overrides[static_cast<std::size_t>(*index)].reset();
  return true;
}

void AudioMixer::Advance(float unscaledSeconds) {
  // The negated comparison also turns away a NaN time step.
  if (m_transitionDuration <= 0.0f || !(unscaledSeconds > 0.0f)) {
    return;
  }
  m_transitionElapsed += unscaledSeconds;
  const float t = std::min(m_transitionElapsed / m_transitionDuration, 1.0f);
  for (std::size_t i = 0; i < m_snapshotVolumes.size(); ++i) {
    // Going from 0 to -80 dB over 2 seconds, 0.5 seconds gives t = 0.25 and -20 dB.
    m_snapshotVolumes[i] = m_transitionFrom[i] + (m_transitionTo[i] - m_transitionFrom[i]) * t;
  }
  if (t >= 1.0f) {
    m_snapshotVolumes = m_transitionTo;  // land exactly, whatever the rounding on the way
    m_transitionDuration = 0.0f;
  }
}

float AudioMixer::GroupVolumeDecibels(int index) const {
  // A negative index becomes a huge unsigned value, so the one check below covers both ends; 0 dB
  // leaves the gain unchanged.
  const auto i = static_cast<std::size_t>(index);
  if (i >= m_snapshotVolumes.size()) {
    return 0.0f;
  }
  return m_overrides[i] ? *m_overrides[i] : m_snapshotVolumes[i];
}

int AudioMixer::FindGroupIndex(std::string_view groupName) const {
  // With duplicate names the first group in the list wins.
  for (std::size_t i = 0; i < m_groups.size(); ++i) {
    if (m_groups[i]->name() == groupName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AudioMixer::FindSnapshotIndex(std::string_view snapshotName) const {
  for (std::size_t i = 0; i < m_snapshots.size(); ++i) {
    if (m_snapshots[i]->name() == snapshotName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

const int* AudioMixer::FindParameter(std::string_view parameter) const {
  const auto it = m_parameters.find(std::string(parameter));
  return it != m_parameters.end() ? &it->second : nullptr;
}

}  // namespace engine
