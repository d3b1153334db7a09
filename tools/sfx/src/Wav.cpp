/*
 * Converts between float samples and 16-bit PCM WAV bytes, in memory or on disk. WriteWav encodes
 * everything first and then goes through a temporary file; ReadWav checks the size, loads the file
 * whole and leaves the parsing to DecodeWav. Failures come back as false or nullopt, with a reason
 * stored through SetError if the caller passed a string.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace sfx {
namespace {

// Writes the lowest byte first by shifting, as WAV requires, so the result does not depend on the
// byte order of the machine. Get32 is the inverse.
void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void PutTag(std::vector<unsigned char>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

std::uint32_t Get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

std::vector<unsigned char> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 rather than the 44 header
    // bytes. For 100 samples the data is 200 bytes, this field 236 and the file 244.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then below it bytes per frame and bits per sample; all three follow from
    // mono 16-bit and must change together.
    Put32(b, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float s : samples) {
        const double c = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Scaling by 32767 keeps both ends in range: 1.0 becomes 32767 and -1.0 becomes -32767.
        const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0));
        Put16(b, static_cast<std::uint16_t>(v));
    }
    return b;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string* error) {
    const auto bytes = EncodeWav(samples, sampleRate);
    // Writing beside the target means that a failure to open or write returns before the file at
    // path is touched.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            SetError(error, "cannot open " + tmp + " for writing");
            return false;
        }
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            SetError(error, "cannot write " + tmp);
            return false;
        }
    }
    // The block above has ended, so the stream is closed before the file is renamed.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path);
        return false;
    }
    return true;
}

std::optional<WavData> DecodeWav(const std::vector<unsigned char>& bytes, std::string* error) {
    // The length test comes first so that the comparisons cannot read past a short buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        SetError(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    WavData out;
    int bits = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const std::uint32_t size = Get32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition guarantees that body is within the buffer, so this subtraction cannot
        // wrap, whereas adding a huge size to body might.
        if (size > bytes.size() - body) {
            SetError(error, "chunk runs past the end of the file");
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                SetError(error, "format chunk too short");
                return std::nullopt;
            }
            const std::uint16_t format = Get16(bytes.data() + body);
            out.channels = Get16(bytes.data() + body + 2);
            // A rate too large for int turns negative here and is refused by the check below.
            out.sampleRate = static_cast<int>(Get32(bytes.data() + body + 4));
            bits = Get16(bytes.data() + body + 14);
            if (format != 1 || bits != 16 || out.channels < 1 || out.channels > 8 || out.sampleRate <= 0) {
                SetError(error, "only 16-bit PCM with 1 to 8 channels is supported");
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                SetError(error, "data chunk before the format chunk");
                return std::nullopt;
            }
            // Counts samples across all channels, not frames. An odd last byte is ignored: 5 bytes
            // give 2 samples.
            const std::size_t count = size / 2;
            out.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const auto v = static_cast<std::int16_t>(Get16(bytes.data() + body + 2 * i));
                // Dividing by 32768 maps -32768 to exactly -1. The encoder scales by 32767, so 1.0
                // written and read back is about 0.99997.
                out.samples[i] = static_cast<float>(v / 32768.0);
            }
            // The first data chunk ends the parsing; whatever follows it is not looked at.
            return out;
        }
        // Chunks of odd size are followed by a padding byte: a size of 5 moves 6 bytes past body.
        // Unknown chunks are skipped this way too.
        pos = body + size + (size & 1u);
    }
    SetError(error, haveFormat ? "no data chunk" : "no format chunk");
    return std::nullopt;
}

std::optional<WavData> ReadWav(const std::string& path, std::string* error, std::size_t maxBytes) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) {
        SetError(error, "cannot open " + path);
        return std::nullopt;
    }
    // The file was opened at its end, so the position is its size, known before any memory is
    // allocated.
    const std::streamoff size = f.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > maxBytes) {
        SetError(error, path + " is larger than the allowed " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!f) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    // DecodeWav knows no file name, so its reason is collected here and prefixed with the path.
    std::string why;
    auto wav = DecodeWav(bytes, &why);
    if (!wav) SetError(error, path + ": " + why);
    return wav;
}

}  // namespace sfx
