#pragma once
// Reading and writing 16-bit PCM WAV files, the only format the game's sounds use.
#include <optional>
#include <string>
#include <vector>

namespace sfx {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  ///< interleaved, -1..1
};

/// Writes mono samples (clamped to -1..1) as 16-bit PCM. Returns false and fills error on failure.
[[nodiscard]] bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
                            std::string* error = nullptr);

/// Encodes mono samples as the bytes of a 16-bit PCM WAV file.
std::vector<unsigned char> EncodeWav(const std::vector<float>& samples, int sampleRate);

/// Decodes a 16-bit PCM WAV file from memory; nullopt and a reason for anything else or a damaged file.
std::optional<WavData> DecodeWav(const std::vector<unsigned char>& bytes, std::string* error = nullptr);

/// Reads and decodes a file; files above maxBytes are refused rather than loaded.
std::optional<WavData> ReadWav(const std::string& path, std::string* error = nullptr,
                               std::size_t maxBytes = 64u << 20);

}  // namespace sfx
