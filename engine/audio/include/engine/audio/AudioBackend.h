#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Handle of one voice in a backend's pool; 0 is no voice.
using AudioVoiceId = std::uint32_t;
inline constexpr AudioVoiceId kNoAudioVoice = 0;

enum class AudioVoiceState { Stopped, Playing, Paused };

/// The sound device behind the audio system: a fixed pool of voices that each play one clip.
/// Values arrive already mixed (final gain, clamped pitch, position relative to the listener in world
/// axes), so every backend does the same with them. Calls with a voice that is not acquired are ignored.
class AudioBackend {
 public:
  /// The default sound device through OpenAL Soft with up to voiceCount voices, or none when no device
  /// opens (a server, CI, a machine without sound).
  [[nodiscard]] static std::unique_ptr<AudioBackend> OpenDevice(std::size_t voiceCount);

  virtual ~AudioBackend() = default;

  /// Short name for logs ("OpenAL Soft", "null").
  virtual std::string_view Name() const = 0;
  /// Size of the voice pool.
  virtual std::size_t VoiceCount() const = 0;

  /// A free voice (stopped, no clip, gain 1, pitch 1, not looping, at the listener), or kNoAudioVoice.
  [[nodiscard]] virtual AudioVoiceId AcquireVoice() = 0;
  /// Stops the voice, drops its clip and returns it to the pool.
  virtual void ReleaseVoice(AudioVoiceId voice) = 0;

  /// Stops the voice and gives it a clip (none to empty it). The backend keeps the clip alive while set.
  virtual void SetClip(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
  /// Starts from the current time, or resumes when paused. Without a clip the voice stays stopped.
  virtual void Play(AudioVoiceId voice) = 0;
  virtual void Pause(AudioVoiceId voice) = 0;
  /// Stops and rewinds to the start.
  virtual void Stop(AudioVoiceId voice) = 0;

  virtual void SetGain(AudioVoiceId voice, float gain) = 0;
  virtual void SetPitch(AudioVoiceId voice, float pitch) = 0;
  virtual void SetLooping(AudioVoiceId voice, bool looping) = 0;
  /// Offset from the listener in world units and axes (x right, y up, z into the screen).
  virtual void SetPosition(AudioVoiceId voice, float x, float y, float z) = 0;
  /// Playback position in seconds, limited to the clip.
  virtual void SetTime(AudioVoiceId voice, float seconds) = 0;

  virtual AudioVoiceState State(AudioVoiceId voice) const = 0;
  /// Playback position in seconds.
  virtual float Time(AudioVoiceId voice) const = 0;

  /// Holds or releases every voice at once; voices started while held wait too.
  virtual void SetPaused(bool paused) = 0;
  virtual bool paused() const = 0;

  /// Once per frame with real (unscaled) seconds: housekeeping such as freeing unused buffers.
  virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace engine
