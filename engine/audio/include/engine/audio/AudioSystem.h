#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioListener;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;

/// The audio service of one engine: owns the backend and its voice pool, keeps the listener, and once
/// per frame (after LateUpdate, when positions are final) moves mixer transitions on by real time,
/// pushes every playing source's gain, pitch and position to its voices and recycles finished ones.
class AudioSystem final : public ISystem {
 public:
  /// Room for two cars (each holds eight engine layers and its effect loops) beside music and one-shots.
  static constexpr std::size_t kDefaultVoiceCount = 64;

  /// Installs a system on `backend` into the engine (as its service and frame hook) and returns it.
  static AudioSystem& Install(Engine& engine, std::unique_ptr<AudioBackend> backend);
  /// Installs on the sound device, or on the null backend with one warning when none opens or when
  /// `useDevice` is false (headless runs, servers, tests).
  static AudioSystem& InstallDefault(Engine& engine, bool useDevice = true);
  /// The current engine's system, or none.
  static AudioSystem* Find();

  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() const { return *m_backend; }

  float volume() const { return m_volume; }
  void SetVolume(float volume);
  bool paused() const { return m_paused; }
  void SetPaused(bool paused);

  /// Where positional sources are heard from this frame.
  Vector3 listenerPosition() const;

  /// Lets a mixer's snapshot transitions run; the mixer is dropped once nothing else holds it.
  void TrackMixer(const std::shared_ptr<AudioMixer>& mixer);

  /// The frame's work, with real seconds since the last frame.
  void Update(float unscaledDeltaTime);
  void OnLateUpdate() override;

  /// The gain a voice of this source gets, before a one-shot's own scale.
  float SourceGain(const AudioSource& source) const;

 private:
  friend class AudioSource;
  friend class AudioListener;

  /// A free voice for `source`, taking the oldest one-shot of any source when the pool is full.
  AudioVoiceId AcquireVoice(AudioSource& source);
  void ReleaseVoice(AudioVoiceId voice);
  /// What every voice pushed in one go shares: where the listener is and the gains of the mixer
  /// groups met so far (sources mostly share a handful of groups, and a group's gain walks its parents).
  struct PushContext {
    Vector3 listener;
    std::vector<std::pair<const AudioMixerGroup*, float>> groupGains;
  };
  PushContext FreshContext() const;
  /// The source's gain with the listener and group gains of `context`, the same as SourceGain.
  float SourceGain(const AudioSource& source, PushContext& context) const;
  /// Sends the source's current settings to one of its voices.
  void PushVoice(const AudioSource& source, AudioVoiceId voice, float volumeScale, bool looping);
  void PushVoice(const AudioSource& source, AudioVoiceId voice, float volumeScale, bool looping, PushContext& context);
  void ForgetSource(AudioSource& source);
  /// Drops finished voices of a source and pushes the others; false once it has none left.
  bool RefreshSource(AudioSource& source, PushContext& context);
  std::uint64_t NextOneShotSerial() { return ++m_oneShotSerial; }

  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

  Engine* m_engine;
  std::unique_ptr<AudioBackend> m_backend;
  std::vector<AudioSource*> m_sources;  // sources holding voices
  std::vector<AudioSource*> m_walk;     // the frame's copy of m_sources, kept for its capacity
  std::vector<AudioListener*> m_listeners;
  std::vector<std::weak_ptr<AudioMixer>> m_mixers;
  float m_volume = 1.0f;
  bool m_paused = false;
  bool m_warnedFullPool = false;
  std::uint64_t m_oneShotSerial = 0;
};

}  // namespace engine
