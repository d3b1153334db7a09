/*
 * Simulates playback without a sound device by moving voice times forward in Update, and can mix
 * what is playing into a mono recording. Voices live in a fixed set of slots that are acquired,
 * configured, played and released by id. Calls with an id that is out of range or not acquired are
 * ignored or answer with stopped and zero. A voice can be playing only with a clip that has
 * samples, and both Update and MixVoice rely on this when they use the clip without a test.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

NullAudioBackend::NullAudioBackend(std::size_t voiceCount) : m_voices(voiceCount) {}

AudioVoiceId NullAudioBackend::AcquireVoice() {
  for (std::size_t i = 0; i < m_voices.size(); ++i) {
    if (!m_voices[i].acquired) {
      // Resets the slot, so nothing from its previous user carries over. The id is the slot index
      // plus one, and lookups subtract it again.
      m_voices[i] = Voice{};
      m_voices[i].acquired = true;
      return static_cast<AudioVoiceId>(i + 1);
    }
  }
  return kNoAudioVoice;
}

void NullAudioBackend::ReleaseVoice(AudioVoiceId voice) {
  if (Voice* v = Acquired(voice)) {
    *v = Voice{};
  }
}

void NullAudioBackend::SetClip(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip) {
  if (Voice* v = Acquired(voice)) {
    v->clip = std::move(clip);
    v->state = AudioVoiceState::Stopped;
    v->time = 0.0f;
  }
}

void NullAudioBackend::Play(AudioVoiceId voice) {
  if (Voice* v = Acquired(voice)) {
    // Leaves the time untouched, so a paused voice goes on from where it was. A missing or empty
    // clip leaves the voice stopped.
    v->state = v->clip && v->clip->samples() > 0 ? AudioVoiceState::Playing : AudioVoiceState::Stopped;
  }
}

void NullAudioBackend::Pause(AudioVoiceId voice) {
  if (Voice* v = Acquired(voice); v && v->state == AudioVoiceState::Playing) {
    v->state = AudioVoiceState::Paused;
  }
}

void NullAudioBackend::Stop(AudioVoiceId voice) {
  if (Voice* v = Acquired(voice)) {
    v->state = AudioVoiceState::Stopped;
    v->time = 0.0f;
  }
}

void NullAudioBackend::SetGain(AudioVoiceId voice, float gain) {
  if (Voice* v = Acquired(voice)) {
    v->gain = gain;
  }
}

void NullAudioBackend::SetPitch(AudioVoiceId voice, float pitch) {
  if (Voice* v = Acquired(voice)) {
    v->pitch = pitch;
  }
}

void NullAudioBackend::SetLooping(AudioVoiceId voice, bool looping) {
  if (Voice* v = Acquired(voice)) {
    v->looping = looping;
  }
}

void NullAudioBackend::SetPosition(AudioVoiceId voice, float x, float y, float z) {
  if (Voice* v = Acquired(voice)) {
    v->x = x;
    v->y = y;
    v->z = z;
  }
}

void NullAudioBackend::SetTime(AudioVoiceId voice, float seconds) {
  if (Voice* v = Acquired(voice)) {
    // Without a clip the length is 0, so the clamp puts the time at 0.
    const float length = v->clip ? v->clip->length() : 0.0f;
    v->time = std::clamp(seconds, 0.0f, length);
  }
}

AudioVoiceState NullAudioBackend::State(AudioVoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->acquired ? v->state : AudioVoiceState::Stopped;
}

float NullAudioBackend::Time(AudioVoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->acquired ? v->time : 0.0f;
}

void NullAudioBackend::Update(float unscaledDeltaTime) {
  // Written as a negated comparison so that NaN is refused along with zero and negative steps.
  if (m_paused || !(unscaledDeltaTime > 0.0f)) {
    return;
  }
  if (m_recordRate > 0) {
    // The fraction of a frame is carried to the next update so that the recording does not drift.
    // At 1000 Hz, steps of 0.0625 s give 62.5 frames each: the first writes 62 and carries 0.5,
    // the second writes 63.
    m_recordCarry += static_cast<double>(unscaledDeltaTime) * m_recordRate;
    auto frames = static_cast<std::size_t>(m_recordCarry);
    m_recordCarry -= static_cast<double>(frames);
    const auto cap = static_cast<std::size_t>(kMaxRecordingSeconds * static_cast<float>(m_recordRate));
    if (m_recording.size() + frames > cap) {
      if (!m_warnedFullRecording) Log::Warning("audio recording full after " + std::to_string(kMaxRecordingSeconds) + " s; the rest is not recorded");
      m_warnedFullRecording = true;
      // Keeps just the frames that still fit; min stops the unsigned subtraction from wrapping
      // below zero.
      frames = cap - std::min(cap, m_recording.size());
    }
    const std::size_t first = m_recording.size();
    // New frames start as silence because each voice adds to them. Mixing comes before the loop
    // that advances the times, since MixVoice starts from the voice's time at the beginning of the
    // step.
    m_recording.resize(first + frames, 0.0f);
    for (const Voice& v : m_voices) {
      if (v.acquired && v.state == AudioVoiceState::Playing) MixVoice(v, first, frames);
    }
  }
  for (Voice& v : m_voices) {
    if (!v.acquired || v.state != AudioVoiceState::Playing) {
      continue;
    }
    const float length = v.clip->length();
    v.time += unscaledDeltaTime * v.pitch;
    if (v.time < length) {
      continue;
    }
    if (v.looping) {
      // Keeps the overshoot: a 2 s clip that reaches 2.3 s continues at 0.3 s rather than at 0.
      v.time = std::fmod(v.time, length);
    } else {
      v.state = AudioVoiceState::Stopped;
      v.time = 0.0f;
    }
  }
}

// Does not test whether the slot is acquired, so callers must check that themselves; Acquired does
// both.
const NullAudioBackend::Voice* NullAudioBackend::Find(AudioVoiceId voice) const {
  if (voice == kNoAudioVoice || voice > m_voices.size()) {
    return nullptr;
  }
  return &m_voices[voice - 1];
}

std::vector<const NullAudioBackend::Voice*> NullAudioBackend::PlayingVoices() const {
  std::vector<const Voice*> playing;
  for (const Voice& v : m_voices) {
    if (v.acquired && v.state == AudioVoiceState::Playing) {
      playing.push_back(&v);
    }
  }
  return playing;
}

std::size_t NullAudioBackend::AcquiredCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.acquired; }));
}

void NullAudioBackend::StartRecording(int sampleRate) {
  // At least 1, because a positive rate is what switches recording on in Update and MixVoice
  // divides by it.
  m_recordRate = std::max(sampleRate, 1);
  m_recordCarry = 0.0;
  m_warnedFullRecording = false;
  m_recording.clear();
}

// Adds one voice to the recording from index first onwards, resampling with linear interpolation.
// Gain and pitch apply, but the voice's position does not.
void NullAudioBackend::MixVoice(const Voice& v, std::size_t first, std::size_t frames) {
  const AudioClip& clip = *v.clip;
  const std::size_t length = clip.samples();
  const auto channels = static_cast<std::size_t>(clip.channels());
  const auto& data = clip.data();
  if (length == 0) return;
  // Averages the interleaved channels and scales 16-bit values to about -1 to 1. A stereo frame of
  // 16384 and 0 gives 16384 / 65536 = 0.25.
  const auto sample = [&](std::size_t frame) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c) sum += static_cast<float>(data[frame * channels + c]);
    return sum / (32768.0f * static_cast<float>(channels));
  };
  // Clip frames advanced per output sample; the position is kept in double so long loops stay in tune.
  const double step = static_cast<double>(v.pitch) * clip.frequency() / m_recordRate;
  // The time in seconds becomes a position in clip frames. A 22050 Hz clip at pitch 1 recorded at
  // 44100 Hz moves 0.5 frames per output sample.
  double pos = static_cast<double>(v.time) * clip.frequency();
  for (std::size_t k = 0; k < frames; ++k, pos += step) {
    if (pos >= static_cast<double>(length)) {
      // The remaining frames keep whatever is already mixed there.
      if (!v.looping) return;
      pos = std::fmod(pos, static_cast<double>(length));
    }
    const auto i = static_cast<std::size_t>(pos);
    const auto frac = static_cast<float>(pos - static_cast<double>(i));
    // After the last frame, a looping voice blends towards frame 0 to join the ends, while others
    // repeat the last frame to stay inside the data.
    const std::size_t next = i + 1 < length ? i + 1 : (v.looping ? 0 : i);
    // Voices are summed without a limit, so several loud ones can go beyond 1.
    m_recording[first + k] += v.gain * (sample(i) + frac * (sample(next) - sample(i)));
  }
}

NullAudioBackend::Voice* NullAudioBackend::Acquired(AudioVoiceId voice) {
  if (voice == kNoAudioVoice || voice > m_voices.size()) {
    return nullptr;
  }
  Voice& v = m_voices[voice - 1];
  return v.acquired ? &v : nullptr;
}

}  // namespace engine
