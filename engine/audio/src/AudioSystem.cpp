/*
 * Connects audio sources, listeners and mixers to a backend that owns the actual voices. A source
 * joins m_sources when it gets its first voice and leaves once it has none. Each update advances
 * the mixers, then the backend, and then visits the registered sources to release finished voices
 * and push current gain, pitch and position to the others. Listener position and group gains are
 * shared through a PushContext during that pass, while a push made outside it builds a fresh one.
 * Sources are held as raw pointers, so a source must be forgotten before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Linear fade between the two distances; a source closer than minDistance is at full volume.
float LinearRolloff(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) {
    return 1.0f;
  }
  if (distance >= maxDistance) {
    return 0.0f;
  }
  // With distances of 2 and 10, a source at 4 gets 1 - 2/8 = 0.75. When both distances are equal,
  // one of the returns above is taken first, so this does not divide by zero.
  return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

}  // namespace

AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  return engine.InstallSystem(std::make_shared<AudioSystem>(engine, std::move(backend)), LoopSlot::Audio);
}

AudioSystem& AudioSystem::InstallDefault(Engine& engine, bool useDevice) {
  std::unique_ptr<AudioBackend> backend = useDevice ? AudioBackend::OpenDevice(kDefaultVoiceCount) : nullptr;
  if (!backend) {
    // Headless runs ask for no device; only a device that fails to open is worth a warning.
    if (useDevice) Log::Warning("No audio device: sound is off");
    backend = std::make_unique<NullAudioBackend>(kDefaultVoiceCount);
  }
  return Install(engine, std::move(backend));
}

AudioSystem* AudioSystem::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->FindService<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : m_engine(&engine), m_backend(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  m_engine->RemoveSystem(this);
  // Sources that outlive the system (a replaced service) must not reach it any more.
  for (AudioSource* source : m_sources) {
    // A null system makes the source's own ReleaseAll return at once. The voice ids are dropped
    // too, as they mean nothing to another backend.
    source->m_system = nullptr;
    source->m_voice = kNoAudioVoice;
    source->m_oneShots.clear();
  }
}

void AudioSystem::SetVolume(float volume) { m_volume = Mathf::Clamp01(volume); }

void AudioSystem::SetPaused(bool paused) {
  m_paused = paused;
  m_backend->SetPaused(paused);
}

Vector3 AudioSystem::listenerPosition() const {
  // The listener added last is the one that hears; removing it falls back to the one before.
  return m_listeners.empty() ? Vector3::zero() : m_listeners.back()->transform().position();
}

void AudioSystem::TrackMixer(const std::shared_ptr<AudioMixer>& mixer) {
  if (!mixer) {
    return;
  }
  // A mixer listed twice would be advanced twice per update and run its transitions too fast. The
  // list holds weak pointers, so tracking does not keep a mixer alive.
  for (const auto& tracked : m_mixers) {
    if (tracked.lock() == mixer) {
      return;
    }
  }
  m_mixers.push_back(mixer);
}

void AudioSystem::OnLateUpdate() { Update(Time::unscaledDeltaTime()); }

void AudioSystem::Update(float unscaledDeltaTime) {
  std::erase_if(m_mixers, [](const std::weak_ptr<AudioMixer>& m) { return m.expired(); });
  for (const auto& weak : m_mixers) {
    if (auto mixer = weak.lock()) {
      mixer->Advance(unscaledDeltaTime);
    }
  }
  // Runs before the sources are visited, so a voice that ends in this step can be released in the
  // same update.
  m_backend->Update(unscaledDeltaTime);
  // Refreshing may forget sources, so walk a copy. Nothing moves and no mixer changes while the
  // voices are pushed, so they share one context.
  m_walk.assign(m_sources.begin(), m_sources.end());
  PushContext context = FreshContext();
  for (AudioSource* source : m_walk) {
    if (!RefreshSource(*source, context)) {
      ForgetSource(*source);
    }
  }
}

AudioSystem::PushContext AudioSystem::FreshContext() const { return PushContext{listenerPosition(), {}}; }

float AudioSystem::SourceGain(const AudioSource& source) const {
  PushContext context = FreshContext();
  return SourceGain(source, context);
}

float AudioSystem::SourceGain(const AudioSource& source, PushContext& context) const {
  // Muting only sets the gain to zero; the voice keeps running and its time moves on.
  if (source.mute) {
    return 0.0f;
  }
  float gain = Mathf::Clamp01(source.volume) * m_volume;
  if (const AudioMixerGroup* group = source.outputAudioMixerGroup.get()) {
    // A group's gain needs a walk up its parents, so it is computed once per context and reused by
    // other sources in the same group.
    auto known = std::find_if(context.groupGains.begin(), context.groupGains.end(),
                              [group](const auto& entry) { return entry.first == group; });
    if (known == context.groupGains.end()) {
      // insert returns the new entry, so known is valid on both paths below.
      known = context.groupGains.insert(known, {group, group->gain()});
    }
    gain *= known->second;
  }
  const float blend = Mathf::Clamp01(source.spatialBlend);
  if (blend > 0.0f) {
    const float distance = Vector3::Distance(source.transform().position(), context.listener);
    const float rolloff = LinearRolloff(distance, source.minDistance, source.maxDistance);
    // Blends between no distance effect and the full rolloff. A rolloff of 0.5 with a blend of 0.5
    // gives 1 + (-0.5) * 0.5 = 0.75.
    gain *= 1.0f + (rolloff - 1.0f) * blend;
  }
  return gain;
}

// Gets a voice from the backend, taking one from the oldest one-shot of any source if the pool is
// full. Main voices are not taken, so the call can still fail with kNoAudioVoice. On success it
// also registers the source, so that updates reach it.
AudioVoiceId AudioSystem::AcquireVoice(AudioSource& source) {
  AudioVoiceId voice = m_backend->AcquireVoice();
  if (voice == kNoAudioVoice) {
    // Every voice is busy: the oldest one-shot gives way, as it is the one nearest its end.
    AudioSource* owner = nullptr;
    std::vector<AudioSource::OneShot>::iterator oldest;
    for (AudioSource* s : m_sources) {
      for (auto it = s->m_oneShots.begin(); it != s->m_oneShots.end(); ++it) {
        // The null test on owner comes first because oldest points at nothing until a first shot
        // is found.
        if (owner == nullptr || it->serial < oldest->serial) {
          owner = s;
          oldest = it;
        }
      }
    }
    if (owner != nullptr) {
      // Goes straight to the backend rather than through this class's ReleaseVoice, so taking over
      // a voice does not rearm the full pool warning. The owner stays registered, and the next
      // update drops it if it has nothing left.
      m_backend->ReleaseVoice(oldest->voice);
      owner->m_oneShots.erase(oldest);
      voice = m_backend->AcquireVoice();
    }
  }
  if (voice == kNoAudioVoice) {
    // Warns once and then stays quiet until ReleaseVoice frees a voice, so a full pool does not
    // flood the log.
    if (!m_warnedFullPool) {
      Log::Warning("All " + std::to_string(m_backend->VoiceCount()) + " audio voices are busy: \"" +
                   source.gameObject().name() + "\" stays silent");
      m_warnedFullPool = true;
    }
    return kNoAudioVoice;
  }
  if (source.m_system == nullptr) {
    source.m_system = this;
    m_sources.push_back(&source);
  }
  return voice;
}

void AudioSystem::ReleaseVoice(AudioVoiceId voice) {
  m_backend->ReleaseVoice(voice);
  m_warnedFullPool = false;
}

void AudioSystem::PushVoice(const AudioSource& source, AudioVoiceId voice, float volumeScale, bool looping) {
  PushContext context = FreshContext();
  PushVoice(source, voice, volumeScale, looping, context);
}

void AudioSystem::PushVoice(const AudioSource& source, AudioVoiceId voice, float volumeScale, bool looping,
                            PushContext& context) {
  // A NaN from a broken curve or a division by zero must not reach the device.
  const float gain = SourceGain(source, context) * volumeScale;
  // Any comparison with NaN is false, so both NaN and negative gains become 0.
  m_backend->SetGain(voice, gain >= 0.0f ? gain : 0.0f);
  // Only NaN differs from itself. It is replaced by 1 here because clamp would let it through.
  const float pitch = source.pitch == source.pitch ? source.pitch : 1.0f;
  m_backend->SetPitch(voice, std::clamp(pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch));
  m_backend->SetLooping(voice, looping);
  if (source.spatialBlend > 0.0f) {
    // The position is sent relative to the listener: a source at x = 5 with the listener at x = 2
    // is placed at x = 3. The listener's rotation is not applied.
    const Vector3 offset = source.transform().position() - context.listener;
    m_backend->SetPosition(voice, offset.x, offset.y, offset.z);
  } else {
    m_backend->SetPosition(voice, 0.0f, 0.0f, 0.0f);
  }
}

void AudioSystem::ForgetSource(AudioSource& source) {
  source.m_system = nullptr;
  std::erase(m_sources, &source);
}

// Releases the voices that have stopped and pushes current settings to the rest, so changed fields
// take effect on the next update. Returns false when the source has no voices left, which tells
// Update to forget it.
bool AudioSystem::RefreshSource(AudioSource& source, PushContext& context) {
  if (source.m_voice != kNoAudioVoice) {
    if (m_backend->State(source.m_voice) == AudioVoiceState::Stopped) {
      ReleaseVoice(source.m_voice);
      source.m_voice = kNoAudioVoice;
    } else {
      PushVoice(source, source.m_voice, 1.0f, source.loop, context);
    }
  }
  // The predicate also releases voices. That works because it is applied exactly once to each
  // shot.
  std::erase_if(source.m_oneShots, [this, &source, &context](const AudioSource::OneShot& shot) {
    if (m_backend->State(shot.voice) == AudioVoiceState::Stopped) {
      ReleaseVoice(shot.voice);
      return true;
    }
    PushVoice(source, shot.voice, shot.volumeScale, false, context);
    return false;
  });
  return source.m_voice != kNoAudioVoice || !source.m_oneShots.empty();
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Removing first prevents duplicates and moves a listener added again to the end, where it
  // becomes the active one.
  RemoveListener(listener);
  m_listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(m_listeners, &listener); }

}  // namespace engine
