/*
 * Plays one main clip and a number of overlapping one-shots through voices borrowed from an
 * AudioSystem. Playing first obtains a voice, then sets the clip, pushes gain and pitch, and
 * starts the backend. m_system stays null until a first voice is acquired, and the system clears
 * it again once no voice is left, so the other controls do nothing on an idle source. Stopping,
 * disabling and destroying all end in ReleaseAll, which returns the voices and unregisters the
 * source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseAll(); }

void AudioSource::Play() {
  AudioSystem* system = PlayableSystem("Play");
  if (system == nullptr) {
    return;
  }
  // Playing without a clip silences the main voice but leaves one-shots running.
  if (!clip) {
    if (m_voice != kNoAudioVoice) {
      system->ReleaseVoice(m_voice);
      m_voice = kNoAudioVoice;
    }
    return;
  }
  // A voice already held is reused, so calling Play again restarts the sound instead of layering a
  // second copy.
  if (m_voice == kNoAudioVoice) {
    m_voice = system->AcquireVoice(*this);
    if (m_voice == kNoAudioVoice) {
      return;
    }
  }
  AudioBackend& backend = system->backend();
  backend.SetClip(m_voice, clip);  // also rewinds, so a playing clip starts again
  // Pushed before Play, so the sound does not start with the gain or pitch of a fresh voice and
  // wait for the next update to correct it.
  system->PushVoice(*this, m_voice, 1.0f, loop);
  backend.Play(m_voice);
}

void AudioSource::Stop() { ReleaseAll(); }

void AudioSource::Pause() {
  if (AudioBackend* backend = Backend()) {
    if (m_voice != kNoAudioVoice) {
      backend->Pause(m_voice);
    }
    for (const OneShot& shot : m_oneShots) {
      backend->Pause(shot.voice);
    }
  }
}

void AudioSource::UnPause() {
  AudioBackend* backend = Backend();
  if (backend == nullptr) {
    return;
  }
  auto resume = [backend](AudioVoiceId voice) {
    // Only paused voices are resumed, because calling Play on one that has already finished could
    // start it again.
    if (backend->State(voice) == AudioVoiceState::Paused) {
      backend->Play(voice);
    }
  };
  if (m_voice != kNoAudioVoice) {
    resume(m_voice);
  }
  for (const OneShot& shot : m_oneShots) {
    resume(shot.voice);
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
  if (!oneShotClip) {
    Log::Warning("PlayOneShot was called without a clip on \"" + gameObject().name() + "\"");
    return;
  }
  AudioSystem* system = PlayableSystem("PlayOneShot");
  if (system == nullptr) {
    return;
  }
  const AudioVoiceId voice = system->AcquireVoice(*this);
  if (voice == kNoAudioVoice) {
    return;
  }
  const float scale = std::max(volumeScale, 0.0f);
  // Added after AcquireVoice, which may erase an older shot from this same list to free a voice.
  // The serial records the starting order used to pick that oldest shot.
  m_oneShots.push_back(OneShot{voice, scale, system->NextOneShotSerial()});
  system->backend().SetClip(voice, std::move(oneShotClip));
  system->PushVoice(*this, voice, scale, false);
  system->backend().Play(voice);
}

// Looks at the main voice alone, so running one-shots do not count, and a paused clip reports
// false.
bool AudioSource::isPlaying() const {
  const AudioBackend* backend = Backend();
  return backend != nullptr && m_voice != kNoAudioVoice && backend->State(m_voice) == AudioVoiceState::Playing;
}

float AudioSource::time() const {
  const AudioBackend* backend = Backend();
  return backend != nullptr && m_voice != kNoAudioVoice ? backend->Time(m_voice) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (AudioBackend* backend = Backend(); backend != nullptr && m_voice != kNoAudioVoice) {
    backend->SetTime(m_voice, seconds);
  }
}

void AudioSource::Deserialize(const FieldReader& reader) {
  reader.ReadAsset("clip", clip);
  reader.Read("volume", volume);
  reader.Read("pitch", pitch);
  reader.Read("loop", loop);
  reader.Read("playOnAwake", playOnAwake);
  reader.Read("mute", mute);
  reader.Read("spatialBlend", spatialBlend);
  reader.Read("minDistance", minDistance);
  reader.Read("maxDistance", maxDistance);
  reader.ReadAsset("outputAudioMixerGroup", outputAudioMixerGroup);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) {
    Play();
  }
}

void AudioSource::OnDisable() { ReleaseAll(); }

void AudioSource::OnDestroy() { ReleaseAll(); }

AudioSystem* AudioSource::PlayableSystem(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string(what) + " was called on the disabled audio source of \"" + gameObject().name() + "\"");
    return nullptr;
  }
  // Keeps to the system that already holds this source's voices and searches for one only when
  // unattached. The result can be null.
  return m_system != nullptr ? m_system : AudioSystem::Find();
}

AudioBackend* AudioSource::Backend() const { return m_system != nullptr ? &m_system->backend() : nullptr; }

void AudioSource::ReleaseAll() {
  // Makes repeated calls harmless, as when disabling is followed by destruction, since
  // ForgetSource below clears m_system.
  if (m_system == nullptr) {
    return;
  }
  if (m_voice != kNoAudioVoice) {
    m_system->ReleaseVoice(m_voice);
    m_voice = kNoAudioVoice;
  }
  for (const OneShot& shot : m_oneShots) {
    m_system->ReleaseVoice(shot.voice);
  }
  m_oneShots.clear();
  // Must come last, because it sets m_system to null and the releases above still need it.
  m_system->ForgetSource(*this);
}

}  // namespace engine
