/*
 * Builds clips from raw samples or encoded bytes. Decode picks a decoder by the leading four bytes
 * and returns an error naming the clip when neither signature matches.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "OggDecoder.h"
#include "WavDecoder.h"

namespace engine {

namespace {

bool StartsWith(std::span<const std::byte> bytes, const char* tag) {
  const std::size_t n = std::strlen(tag);
  return bytes.size() >= n && std::memcmp(bytes.data(), tag, n) == 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples) {
  SetName(std::move(name));
  // Three samples on two channels fail here, for example. The members then keep their defaults, so
  // samples() and length() never divide by zero.
  const bool valid =
      (channels == 1 || channels == 2) && sampleRate > 0 && samples.size() % static_cast<std::size_t>(channels) == 0;
  if (valid) {
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_samples = std::move(samples);
  }
}

// Counts frames, not samples: 88200 stereo samples are 44100 frames, which at 44100 Hz last 1
// second.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples()) / m_sampleRate); }

AudioClip::DecodeResult AudioClip::Decode(std::span<const std::byte> bytes, std::string name) {
  if (StartsWith(bytes, "RIFF")) {
    return DecodeWav(bytes, std::move(name));
  }
  if (StartsWith(bytes, "OggS")) {
    return DecodeOgg(bytes, std::move(name));
  }
  return {nullptr, "Audio clip \"" + name + "\" is neither WAV nor Ogg Vorbis"};
}

AudioClip::DecodeResult AudioClip::DecodeWav(std::span<const std::byte> bytes, std::string name) {
  return WavDecoder::Decode(bytes, std::move(name));
}

AudioClip::DecodeResult AudioClip::DecodeOgg(std::span<const std::byte> bytes, std::string name) {
  return OggDecoder::Decode(bytes, std::move(name));
}

}  // namespace engine
