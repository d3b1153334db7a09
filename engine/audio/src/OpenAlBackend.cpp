/*
 * Plays clips through a fixed pool of OpenAL sources, which callers address by voice id. Open
 * makes the device, context and sources; a caller then acquires a voice, gives it a clip, plays it
 * and releases it. Voices hold their clip strongly while the buffer cache holds it weakly, so
 * Update can delete the buffers of clips nobody uses any more. The global pause is remembered per
 * voice in held, which Play, Pause, Stop and State take into account. Calls with an id that is not
 * acquired have no effect or return a neutral value.
 */
#include "OpenAlBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Gains above 1 come from mixer groups raised over 0 dB; OpenAL clamps to AL_MAX_GAIN, 1 by default.
constexpr float kMaxGain = 4.0f;

// Keeps the standard error quiet while it lives. Opening the device probes every sound system
// the library knows, and on a machine with none (a virtual display, a server) each probe prints
// its own failure; the caller says once, in the game's log, that the sound is off.
class QuietStandardError {
 public:
  QuietStandardError() {
    // Sends out text buffered before the switch, which would otherwise end up in /dev/null.
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    m_saved = dup(STDERR_FILENO);
    // Redirects only if the original descriptor was saved, because it could not be restored
    // otherwise.
    if (m_saved >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietStandardError() {
    if (m_saved < 0) return;
    // Flushes while still redirected, so that leftover probe messages do not appear on the
    // restored stream.
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int m_saved = -1;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice(std::size_t voiceCount) {
  return OpenAlBackend::Open(voiceCount);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::size_t voiceCount) {
  ALCdevice* device = nullptr;
  {
    // The block keeps the redirection as short as possible: descriptor 2 belongs to the whole
    // process, so output from other threads is lost meanwhile.
    QuietStandardError quiet;
    device = alcOpenDevice(nullptr);
  }
  if (device == nullptr) {
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) {
      alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return nullptr;
  }
  // From here the backend owns device and context, and its destructor frees them on the early
  // return below. The constructor is private, which rules out make_unique.
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context));
  // Clears an older error, which the first check in the loop would take for a failed alGenSources.
  alGetError();
  for (std::size_t i = 0; i < voiceCount; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      break;  // the device has fewer sources than asked for; the pool is what it gave
    }
    backend->ResetSource(source);
    backend->m_voices.push_back(Voice{source, false, false, nullptr});
  }
  if (backend->m_voices.empty()) {
    return nullptr;
  }
  return backend;
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source. The context is made non-current before it is destroyed, and the device closes last.
OpenAlBackend::~OpenAlBackend() {
  for (Voice& v : m_voices) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  for (auto& [id, buffer] : m_buffers) {
    alDeleteBuffers(1, &buffer.name);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_context);
  alcCloseDevice(m_device);
}

AudioVoiceId OpenAlBackend::AcquireVoice() {
  for (std::size_t i = 0; i < m_voices.size(); ++i) {
    if (!m_voices[i].acquired) {
      m_voices[i].acquired = true;
      // Ids are the index plus one, so the first voice is 1; Acquired subtracts it again.
      return static_cast<AudioVoiceId>(i + 1);
    }
  }
  return kNoAudioVoice;
}

void OpenAlBackend::ReleaseVoice(AudioVoiceId voice) {
  if (Voice* v = Acquired(voice)) {
    // Resetting also detaches the buffer. Dropping the clip reference afterwards lets Update
    // delete that buffer if no one else holds the clip.
    ResetSource(v->source);
    *v = Voice{v->source, false, false, nullptr};
  }
}

void OpenAlBackend::SetClip(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip) {
  Voice* v = Acquired(voice);
  if (v == nullptr) {
    return;
  }
  // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the source has to stop first.
  alSourceStop(v->source);
  v->held = false;
  const ALuint buffer = clip ? BufferFor(clip) : 0;
  alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
  // The clip is kept only if a buffer was attached, so a non-null clip means there is something to
  // play; Play and SetTime rely on this. The old clip is let go only after the source has left its
  // buffer.
  v->clip = buffer != 0 ? std::move(clip) : nullptr;
}

void OpenAlBackend::Play(AudioVoiceId voice) {
  Voice* v = Acquired(voice);
  if (v == nullptr || !v->clip) {
    return;
  }
  if (m_paused) {
    v->held = true;  // starts when the global pause ends
    return;
  }
  alSourcePlay(v->source);
}

void OpenAlBackend::Pause(AudioVoiceId voice) {
  Voice* v = Acquired(voice);
  if (v == nullptr) {
    return;
  }
  // A voice that SetPaused interrupted is already AL_PAUSED and only loses its held mark. One that
  // Play merely marked is not playing, and alSourcePause has no effect on such a source.
  if (v->held) {
    v->held = false;
    if (SourceState(*v) != AL_PAUSED) {
      // Started while everything was held: it has not run yet, so start and pause it in place.
      alSourcePlay(v->source);
    }
  }
  alSourcePause(v->source);
}

void OpenAlBackend::Stop(AudioVoiceId voice) {
  if (Voice* v = Acquired(voice)) {
    // Without this, the end of the global pause would start the stopped voice again.
    v->held = false;
    alSourceStop(v->source);
    alSourceRewind(v->source);
  }
}

void OpenAlBackend::SetGain(AudioVoiceId voice, float gain) {
  if (Voice* v = Acquired(voice)) {
    // ResetSource raises AL_MAX_GAIN to the same limit, so values between 1 and 4 do take effect.
    alSourcef(v->source, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
  }
}

void OpenAlBackend::SetPitch(AudioVoiceId voice, float pitch) {
  if (Voice* v = Acquired(voice)) {
    alSourcef(v->source, AL_PITCH, std::max(pitch, 0.0f));
  }
}

void OpenAlBackend::SetLooping(AudioVoiceId voice, bool looping) {
  if (Voice* v = Acquired(voice)) {
    alSourcei(v->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlBackend::SetPosition(AudioVoiceId voice, float x, float y, float z) {
  if (Voice* v = Acquired(voice)) {
    // Our z points into the screen; OpenAL's listener looks down its negative z.
    alSource3f(v->source, AL_POSITION, x, y, -z);
  }
}

void OpenAlBackend::SetTime(AudioVoiceId voice, float seconds) {
  Voice* v = Acquired(voice);
  if (v == nullptr || !v->clip) {
    return;
  }
  // Stays one sample short of the end: 44100 samples at 44100 Hz allow at most 44099/44100 s. The
  // subtraction cannot wrap, because BufferFor gives an empty clip no buffer and the voice then
  // holds no clip.
  const float last = static_cast<float>(v->clip->samples() - 1) / static_cast<float>(v->clip->frequency());
  alSourcef(v->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, last));
}

AudioVoiceState OpenAlBackend::State(AudioVoiceId voice) const {
  const Voice* v = Acquired(voice);
  if (v == nullptr) {
    return AudioVoiceState::Stopped;
  }
  // A held source is paused or not yet started in OpenAL, but to the caller it counts as playing.
  if (v->held) {
    return AudioVoiceState::Playing;
  }
  switch (SourceState(*v)) {
    case AL_PLAYING:
      return AudioVoiceState::Playing;
    case AL_PAUSED:
      return AudioVoiceState::Paused;
    default:
      return AudioVoiceState::Stopped;
  }
}

float OpenAlBackend::Time(AudioVoiceId voice) const {
  const Voice* v = Acquired(voice);
  if (v == nullptr) {
    return 0.0f;
  }
  ALfloat seconds = 0.0f;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetPaused(bool paused) {
  if (paused == m_paused) {
    return;
  }
  m_paused = paused;
  for (Voice& v : m_voices) {
    if (!v.acquired) {
      continue;
    }
    // Only sources that are running get marked, so a voice the caller had paused before stays
    // paused when the global pause ends.
    if (paused && SourceState(v) == AL_PLAYING) {
      alSourcePause(v.source);
      v.held = true;
    } else if (!paused && v.held) {
      alSourcePlay(v.source);
      v.held = false;
    }
  }
}

void OpenAlBackend::Update(float /*unscaledDeltaTime*/) {
  // A buffer can go once its clip is gone: voices hold their clip, so no source still uses it.
  for (auto it = m_buffers.begin(); it != m_buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.name);
      it = m_buffers.erase(it);
    } else {
      ++it;
    }
  }
  // The voice setters do not check for errors themselves. OpenAL keeps the first error until it is
  // read, so one of theirs can surface here.
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    Log::Warning("OpenAL reported error " + std::to_string(error) + " during the last frame");
  }
}

// Turns an id into its voice, or null if it is out of range or not acquired. An id does not record
// who acquired it: after a release the same number can go to another caller, so a released id must
// not be used again.
OpenAlBackend::Voice* OpenAlBackend::Acquired(AudioVoiceId voice) {
  if (voice == kNoAudioVoice || voice > m_voices.size()) {
    return nullptr;
  }
  Voice& v = m_voices[voice - 1];
  return v.acquired ? &v : nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Acquired(AudioVoiceId voice) const {
  return const_cast<OpenAlBackend*>(this)->Acquired(voice);
}

// Returns the clip's buffer, uploading the samples the first time its id is seen. 0 means an empty
// clip or a failed upload; neither is cached, so a later SetClip tries again.
ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = m_buffers.find(clip->id()); it != m_buffers.end()) {
    return it->second.name;
  }
  if (clip->samples() == 0) {
    return 0;
  }
  // Clears older errors so that the check below judges this upload alone.
  alGetError();
  ALuint name = 0;
  alGenBuffers(1, &name);
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  const auto bytes = static_cast<ALsizei>(clip->data().size() * sizeof(std::int16_t));
  alBufferData(name, format, clip->data().data(), bytes, clip->frequency());
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    alDeleteBuffers(1, &name);
    Log::Warning("Audio clip \"" + clip->name() + "\" could not be loaded on the device (OpenAL error " +
                 std::to_string(error) + ")");
    return 0;
  }
  m_buffers.emplace(clip->id(), Buffer{name, clip});
  return name;
}

ALint OpenAlBackend::SourceState(const Voice& v) const {
  // Stays AL_STOPPED if the query fails and writes nothing.
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  return state;
}

// Restores each property the voice setters can change, so the next holder inherits nothing. A new
// setter needs its default added here.
void OpenAlBackend::ResetSource(ALuint source) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcef(source, AL_MAX_GAIN, kMaxGain);
  alSourcef(source, AL_GAIN, 1.0f);
  alSourcef(source, AL_PITCH, 1.0f);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine
