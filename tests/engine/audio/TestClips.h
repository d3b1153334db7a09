#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

using Bytes = std::vector<std::byte>;

void PutU16(Bytes& out, std::uint16_t v);
void PutU32(Bytes& out, std::uint32_t v);
void PutTag(Bytes& out, const char* tag);

/// A RIFF chunk: tag, body and the size its header claims (the body's own size unless told).
struct Chunk {
  std::string tag;
  Bytes body;
  std::int64_t declaredSize = -1;
};

/// "RIFF....WAVE" followed by the chunks, each padded to an even length.
Bytes Riff(const std::vector<Chunk>& chunks);
/// The 16-byte body of a plain fmt chunk.
Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);
/// A whole WAV file: plain fmt chunk and data chunk.
Bytes Wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data);

/// Ogg Vorbis bytes of a sine tone, encoded with libvorbisenc.
Bytes OggTone(int channels, int rate, float seconds, float frequency);

/// A mono or stereo clip of `frames` frames, each sample its frame index (so playback positions can be told).
std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds, int rate = 1000, int channels = 1);

}  // namespace audio_test
