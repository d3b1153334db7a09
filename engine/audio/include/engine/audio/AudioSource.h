#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

/// Plays clips from its object. Settings are plain fields that the audio system reads once per frame
/// (and at every Play), so a value set during a physics step sounds by the end of the frame. The voice
/// gain is volume × output group chain × listener volume × distance roll-off; without an installed
/// AudioSystem the play calls do nothing.
class AudioSource : public Component {
 public:
  /// Lowest and highest pitch a voice plays at; `pitch` itself keeps whatever was set.
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.0f;

  std::shared_ptr<AudioClip> clip;
  /// 0 to 1; values outside are limited when mixed.
  float volume = 1.0f;
  /// Playback speed factor; the voice gets it limited to [kMinPitch, kMaxPitch].
  float pitch = 1.0f;
  bool loop = false;
  /// Play the clip whenever the source becomes enabled and active.
  bool playOnAwake = true;
  /// Silences the source; it keeps playing and its time runs on.
  bool mute = false;
  /// 0 sounds the same wherever the object is; 1 is fully positional (panned from the listener and
  /// faded by the roll-off); between, the roll-off is blended in.
  float spatialBlend = 0.0f;
  /// Linear roll-off: full volume up to minDistance from the listener, silent from maxDistance on.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  /// The mixer group the source plays through; none plays straight to the listener.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  AudioSource() = default;
  ~AudioSource() override;

  /// Plays `clip` from the start, restarting it when already playing.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// Plays another clip once on a voice of its own, over whatever this source is already playing.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);

  /// The clip is playing (false while paused, and once a clip without loop has ended).
  bool isPlaying() const;
  /// Playback position of the clip in seconds, 0 when not playing.
  float time() const;
  void SetTime(float seconds);
  /// One-shots still sounding.
  std::size_t oneShotCount() const { return m_oneShots.size(); }

  void Deserialize(const FieldReader& reader) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  struct OneShot {
    AudioVoiceId voice = kNoAudioVoice;
    float volumeScale = 1.0f;
    std::uint64_t serial = 0;  // age, for stealing the oldest when every voice is busy
  };

  /// The installed system, when this source may play at all; logs why not otherwise.
  AudioSystem* PlayableSystem(const char* what) const;
  AudioBackend* Backend() const;
  void ReleaseAll();

  AudioSystem* m_system = nullptr;  // set while the source holds voices
  AudioVoiceId m_voice = kNoAudioVoice;
  std::vector<OneShot> m_oneShots;
};

}  // namespace engine
