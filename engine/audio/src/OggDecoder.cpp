/*
 * Decodes a whole Ogg Vorbis stream held in memory to interleaved 16-bit samples and wraps them in
 * an AudioClip. libvorbisfile pulls its input through the Read, Seek and Tell callbacks, which
 * share one MemoryStream cursor over the caller's bytes. Decode opens the stream, checks channels
 * and rate, then appends block after block until ov_read returns 0. A failure comes back as a null
 * clip with a text that names the clip.
 */
#include "OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// pos stays within 0 and bytes.size(); the subtraction in Read would wrap if it ever went past the
// end.
struct MemoryStream {
  std::span<const std::byte> bytes;
  std::size_t pos = 0;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
  auto* s = static_cast<MemoryStream*>(source);
  if (size == 0) {
    return 0;
  }
  // Counts whole items, as fread does: with 10 bytes left, size 4 and count 5 this gives min(5, 2)
  // = 2 items, so 8 bytes are copied.
  const std::size_t items = std::min(count, (s->bytes.size() - s->pos) / size);
  std::memcpy(out, s->bytes.data() + s->pos, items * size);
  s->pos += items * size;
  return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) {
    base = static_cast<ogg_int64_t>(s->pos);
  } else if (whence == SEEK_END) {
    base = static_cast<ogg_int64_t>(s->bytes.size());
  } else if (whence != SEEK_SET) {
    return -1;
  }
  const ogg_int64_t target = base + offset;
  // The end itself is a valid target, since libvorbisfile seeks there to measure the stream. A
  // refused seek leaves pos unchanged.
  if (target < 0 || target > static_cast<ogg_int64_t>(s->bytes.size())) {
    return -1;
  }
  s->pos = static_cast<std::size_t>(target);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

// Owns an OggVorbis_File opened with ov_open_callbacks; ov_clear only after a successful open.
class VorbisFile {
 public:
  VorbisFile() = default;
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;
  ~VorbisFile() {
    if (m_open) {
      ov_clear(&m_file);
    }
  }
  int Open(MemoryStream& stream) {
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    const int rc = ov_open_callbacks(&stream, &m_file, nullptr, 0, callbacks);
    m_open = rc == 0;
    return rc;
  }
  OggVorbis_File* get() { return &m_file; }

 private:
  OggVorbis_File m_file{};
  bool m_open = false;
};

}  // namespace

AudioClip::DecodeResult OggDecoder::Decode(std::span<const std::byte> bytes, std::string name) {
  auto fail = [&name](const std::string& why) {
    return AudioClip::DecodeResult{nullptr, "Ogg Vorbis clip \"" + name + "\": " + why};
  };
  // Declared before file so that it is destroyed after it: libvorbisfile keeps the address of
  // stream until ov_clear.
  MemoryStream stream{bytes, 0};
  VorbisFile file;
  if (const int rc = file.Open(stream); rc != 0) {
    return fail("not a readable Vorbis stream (error " + std::to_string(rc) + ")");
  }
  const vorbis_info* info = ov_info(file.get(), -1);
  if (info == nullptr || (info->channels != 1 && info->channels != 2)) {
    return fail(std::to_string(info ? info->channels : 0) + " channels are not supported (mono or stereo only)");
  }
  const int channels = info->channels;
  const long rate = info->rate;
  if (rate <= 0 || rate > 768000) {
    return fail("sample rate " + std::to_string(rate) + " is out of range");
  }
  // The limit is in frames but the vector counts samples, so stereo gets twice as many.
  const std::size_t maxSamples = AudioClip::kMaxFrames * static_cast<std::size_t>(channels);
  // Asking ov_read for the native byte order lets the loop copy its output straight into int16_t.
  constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
  std::vector<std::int16_t> samples;
  char buffer[8192];
  int currentSection = -1;
  for (;;) {
    int section = 0;
    const long got = ov_read(file.get(), buffer, sizeof buffer, kBigEndian, 2, 1, &section);
    if (got == 0) {
      break;
    }
    if (got == OV_HOLE) {
      continue;  // a gap in the data; vorbisfile goes on with the next page
    }
    if (got < 0) {
      return fail("the stream is corrupt (error " + std::to_string(got) + ")");
    }
    // A chained stream can change format between sections, but a clip has one channel count and
    // one rate. Starting at -1 sends the first block through this check too.
    if (section != currentSection) {
      const vorbis_info* link = ov_info(file.get(), section);
      if (link == nullptr || link->channels != channels || link->rate != rate) {
        return fail("its chained streams change channels or sample rate");
      }
      currentSection = section;
    }
    // got is in bytes: 4096 bytes are 2048 samples, or 1024 stereo frames.
    const std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
    if (samples.size() + count > maxSamples) {
      return fail("it is longer than the clip limit of " + std::to_string(AudioClip::kMaxFrames) + " frames");
    }
    const std::size_t at = samples.size();
    samples.resize(at + count);
    std::memcpy(samples.data() + at, buffer, count * sizeof(std::int16_t));
  }
  // Drops an incomplete last frame: 5 samples in stereo become 4.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  if (samples.empty()) {
    return fail("it holds no samples");
  }
  return {std::make_shared<AudioClip>(std::move(name), channels, static_cast<int>(rate), std::move(samples)), {}};
}

}  // namespace engine
