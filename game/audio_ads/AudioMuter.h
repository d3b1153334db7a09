#pragma once
// Mutes and unmutes the game's mixer by moving it between two of its snapshots (the advert
// manager does so around a full-screen advert).

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Component.h"

namespace GameAudio {

class AudioMuter : public engine::Component {
 public:
  static constexpr float kTransitionSeconds = 0.01f;

  std::shared_ptr<engine::AudioMixer> _audioMixer;
  std::shared_ptr<engine::AudioMixerSnapshot> _muteSnapshot;
  std::shared_ptr<engine::AudioMixerSnapshot> _unmuteSnapshot;

  /// Moves the mixer to the muted (true) or the normal snapshot over kTransitionSeconds; a missing
  /// snapshot is logged and nothing changes.
  void MuteAudio(bool mute);

  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace GameAudio
