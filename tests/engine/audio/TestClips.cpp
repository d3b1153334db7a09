/*
 * Builds audio test data in memory, so tests need no sound files. The Put functions append
 * little-endian numbers and tags to a byte vector; Riff frames chunks with them, and Wav combines
 * a format body and sample data through Riff. OggTone runs the libvorbis encoder from PCM to
 * pages, and MakeClip skips file formats and fills a clip directly.
 */
#include "TestClips.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace audio_test {

// Low byte first: 0x1234 is written as 34 12.
void PutU16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::byte>(v & 0xFF));
  out.push_back(static_cast<std::byte>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Exactly four characters are copied and no terminator, which is why "fmt " is passed with its
// trailing space.
void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::byte>(tag[i]));
  }
}

Bytes Riff(const std::vector<Chunk>& chunks) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const Chunk& c : chunks) {
    PutTag(body, c.tag.c_str());
    // A declared size of 0 or more goes into the header even when it disagrees with the body,
    // which is still written whole. That is how a file with a false chunk size is made.
    PutU32(body, c.declaredSize >= 0 ? static_cast<std::uint32_t>(c.declaredSize)
                                     : static_cast<std::uint32_t>(c.body.size()));
    body.insert(body.end(), c.body.begin(), c.body.end());
    // The pad byte is left out of the chunk's own size but counted in the RIFF size. A 3-byte body
    // declares 3 and takes 8 + 4 = 12 bytes.
    if (c.body.size() % 2 == 1) {
      body.push_back(std::byte{0});
    }
  }
  Bytes out;
  PutTag(out, "RIFF");
  // This size covers "WAVE" and the chunks, but not the 8 bytes of the RIFF tag and the size
  // itself.
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes f;
  // Bytes per frame: 2 channels of 16 bits give 4, and at 44100 Hz the byte rate below becomes
  // 176400.
  const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  PutU16(f, tag);
  PutU16(f, channels);
  PutU32(f, rate);
  PutU32(f, rate * blockAlign);
  PutU16(f, blockAlign);
  PutU16(f, bits);
  return f;
}

Bytes Wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data) {
  return Riff({{"fmt ", FormatBody(tag, channels, rate, bits)}, {"data", data}});
}

Bytes OggTone(int channels, int rate, float seconds, float frequency) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
    std::abort();
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1234);

  Bytes out;
  ogg_page page;
  auto writePage = [&out, &page] {
    const auto* h = reinterpret_cast<const std::byte*>(page.header);
    const auto* b = reinterpret_cast<const std::byte*>(page.body);
    out.insert(out.end(), h, h + page.header_len);
    out.insert(out.end(), b, b + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing, rather than waiting for a full page, ends the header pages here, so that audio data
  // starts on a fresh page as Ogg Vorbis requires.
  while (ogg_stream_flush(&os, &page) != 0) {
    writePage();
  }

  // Takes each block the encoder has ready, turns it into packets and writes the pages that are
  // full. A partly filled page stays in the stream until the last flush.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          writePage();
        }
      }
    }
  };
  const int frames = static_cast<int>(seconds * static_cast<float>(rate));
  constexpr int kChunk = 1024;
  for (int start = 0; start < frames; start += kChunk) {
    const int n = std::min(kChunk, frames - start);
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) {
      // Time is counted from the start of the tone, not of the chunk, so the sine has no jump
      // every 1024 frames.
      const double t = static_cast<double>(start + i) / rate;
      for (int c = 0; c < channels; ++c) {
        buffer[c][i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * frequency * t));
      }
    }
    vorbis_analysis_wrote(&vd, n);
    drain();
  }
  // Writing zero frames makes the encoder release its last blocks, so they have to be drained once
  // more.
  vorbis_analysis_wrote(&vd, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&os, &page) != 0) {
    writePage();
  }
  // The block and the encoder state depend on the stream info, so the info is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds, int rate, int channels) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Both samples of a stereo frame get the same number: 0, 0, 1, 1, 2, 2. The value is 16 bits
    // wide, so from frame 32768 on it wraps to negative numbers.
    samples[i] = static_cast<std::int16_t>(i / static_cast<std::size_t>(channels));
  }
  return std::make_shared<engine::AudioClip>(name, channels, rate, std::move(samples));
}

}  // namespace audio_test
