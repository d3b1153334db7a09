#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// A backend without a device, for tests, servers and machines without sound. It keeps every voice's
/// state and plays clips on a simulated clock advanced by Update, so a clip ends, loops and reports its
/// time as on a device. On request it also mixes what it plays into a recording.
class NullAudioBackend final : public AudioBackend {
 public:
  /// What one voice was last told, readable by tests.
  struct Voice {
    bool acquired = false;
    std::shared_ptr<const AudioClip> clip;
    AudioVoiceState state = AudioVoiceState::Stopped;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool looping = false;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float time = 0.0f;
  };

  explicit NullAudioBackend(std::size_t voiceCount = 32);

  std::string_view Name() const override { return "null"; }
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
  void SetPaused(bool paused) override { m_paused = paused; }
  bool paused() const override { return m_paused; }
  void Update(float unscaledDeltaTime) override;

  /// The voice's record, or none for an id outside the pool.
  const Voice* Find(AudioVoiceId voice) const;
  /// Acquired voices that are playing, in pool order.
  std::vector<const Voice*> PlayingVoices() const;
  std::size_t AcquiredCount() const;

  /// Longest recording kept, in seconds; later frames are dropped with one warning.
  static constexpr float kMaxRecordingSeconds = 600.0f;
  /// From now on, each Update mixes every playing voice (gain and pitch applied, position ignored)
  /// into a mono recording at sampleRate (> 0), starting a fresh one.
  void StartRecording(int sampleRate);
  /// The mix so far, nominally -1 to 1; empty when not recording.
  const std::vector<float>& recording() const { return m_recording; }
  int recordingRate() const { return m_recordRate; }

 private:
  Voice* Acquired(AudioVoiceId voice);
  /// Adds `frames` output samples of one voice, from its current time on, into the recording's end.
  void MixVoice(const Voice& v, std::size_t first, std::size_t frames);

  std::vector<Voice> m_voices;
  bool m_paused = false;
  int m_recordRate = 0;  // 0: not recording
  double m_recordCarry = 0.0;  // output samples owed to the recording, below one
  bool m_warnedFullRecording = false;
  std::vector<float> m_recording;
};

}  // namespace engine
