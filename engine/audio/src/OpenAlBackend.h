#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// OpenAL Soft on the default device: one buffer per clip, created on first use and deleted once no
/// voice and no owner holds the clip; a fixed pool of sources as voices. Sources are relative to the
/// listener with OpenAL's own distance attenuation off, because the audio system applies its roll-off
/// in the gain.
class OpenAlBackend final : public AudioBackend {
 public:
  /// Opens the default device with up to voiceCount voices; none when no device or context opens.
  static std::unique_ptr<OpenAlBackend> Open(std::size_t voiceCount);

  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;
  ~OpenAlBackend() override;

  std::string_view Name() const override { return "OpenAL Soft"; }
  std::size_t VoiceCount() const override { return m_voices.size(); }
  AudioVoiceId AcquireVoice() override;
  void ReleaseVoice(AudioVoiceId voice) override;
  void SetClip(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void Play(AudioVoiceId voice) override;
  void Pause(AudioVoiceId voice) override;
  void Stop(AudioVoiceId voice) override;
  void SetGain(AudioVoiceId voice, float gain) override;
  void SetPitch(AudioVoiceId voice, float pitch) override;
  void SetLooping(AudioVoiceId voice, bool looping) override;
  void SetPosition(AudioVoiceId voice, float x, float y, float z) override;
  void SetTime(AudioVoiceId voice, float seconds) override;
  AudioVoiceState State(AudioVoiceId voice) const override;
  float Time(AudioVoiceId voice) const override;
  void SetPaused(bool paused) override;
  bool paused() const override { return m_paused; }
  void Update(float unscaledDeltaTime) override;

  /// Buffers currently on the device.
  std::size_t BufferCount() const { return m_buffers.size(); }

 private:
  struct Voice {
    ALuint source = 0;
    bool acquired = false;
    /// Playing as far as callers know, but held by the global pause.
    bool held = false;
    std::shared_ptr<const AudioClip> clip;
  };
  struct Buffer {
    ALuint name = 0;
    std::weak_ptr<const AudioClip> clip;
  };

  OpenAlBackend(ALCdevice* device, ALCcontext* context);
  Voice* Acquired(AudioVoiceId voice);
  const Voice* Acquired(AudioVoiceId voice) const;
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  ALint SourceState(const Voice& v) const;
  void ResetSource(ALuint source);

  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  std::vector<Voice> m_voices;
  std::unordered_map<std::uint64_t, Buffer> m_buffers;
  bool m_paused = false;
};

}  // namespace engine
