#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Object.h"

namespace engine {

/// A mixer asset: a tree of groups under one master, snapshots of their volumes with timed transitions,
/// and exposed parameters that drive a group's volume by name. Always owned by a std::shared_ptr (build
/// it with FromJson); groups and snapshots handed out share that ownership.
///
/// Data form (volumes as "volumeDb" in dB or "volume" linear, 0 being silence):
///   { "master": { "name": "Master", "volumeDb": 0, "children": [ { "name": "Music", "volume": 0.8 } ] },
///     "snapshots": [ { "name": "Muted", "volumesDb": { "Master": -80 } },
///                    { "name": "Normal", "volumes": { "Music": 1 } } ],
///     "startSnapshot": "Normal",
///     "exposed": { "MusicVolume": "Music" } }
/// A snapshot gives groups it does not name their own volume from the tree.
class AudioMixer : public Object, public std::enable_shared_from_this<AudioMixer> {
 public:
  /// A mixer, or none and the reason; warnings name what was skipped.
  struct LoadResult {
    std::shared_ptr<AudioMixer> mixer;
    std::string error;
    std::vector<std::string> warnings;
  };

  /// Most groups one mixer may have, and the deepest nesting, so hostile data stays small.
  static constexpr std::size_t kMaxGroups = 256;
  static constexpr int kMaxDepth = 16;

  [[nodiscard]] static LoadResult FromJson(const nlohmann::json& data, std::string name);
  [[nodiscard]] static LoadResult FromJsonText(std::string_view text, std::string name);

  std::shared_ptr<AudioMixerGroup> masterGroup();
  /// The group of that exact name, or none.
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName);
  std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view snapshotName);
  std::size_t groupCount() const { return m_groups.size(); }

  /// See AudioMixerSnapshot::TransitionTo; the snapshot must belong to this mixer.
  void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
  bool transitioning() const { return m_transitionDuration > 0.0f; }

  /// Sets an exposed parameter (the volume in dB of the group it drives). From then on snapshots no
  /// longer move that group, until ClearFloat. False when no parameter has that name.
  bool SetFloat(std::string_view parameter, float decibels);
  /// The parameter's current value in dB, or none when no parameter has that name.
  std::optional<float> GetFloat(std::string_view parameter) const;
  /// Gives the group back to the snapshots. False when no parameter has that name.
  bool ClearFloat(std::string_view parameter);

  /// Moves a running transition on by real seconds; the audio system calls it once per frame.
  void Advance(float unscaledSeconds);

  /// Current volume in dB of the group with that index.
  float GroupVolumeDecibels(int index) const;

 private:
  struct Private {};

 public:
  AudioMixer(Private, std::string name);

 private:
  class Parser;

  const int* FindParameter(std::string_view parameter) const;
  int FindGroupIndex(std::string_view groupName) const;
  int FindSnapshotIndex(std::string_view snapshotName) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
  std::unordered_map<std::string, int> m_parameters;  // exposed name -> group index
  // Volumes the snapshots give, and the transition between them.
  std::vector<float> m_snapshotVolumes;
  std::vector<float> m_transitionFrom;
  std::vector<float> m_transitionTo;
  float m_transitionElapsed = 0.0f;
  float m_transitionDuration = 0.0f;
  // Values set through exposed parameters, which win over the snapshots.
  std::vector<std::optional<float>> m_overrides;
};

}  // namespace engine
