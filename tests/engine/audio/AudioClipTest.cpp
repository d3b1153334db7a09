/*
 * Decodes WAV and Ogg Vorbis bytes and checks either the resulting clip or the error that replaces
 * it. The helpers at the top build sample data and format chunks, which the builders from the test
 * clips header wrap into complete files. Tables of cases then run through one loop per test, with
 * the row's label traced so that a failure names its case. Rejected input must give no clip, and
 * in most such tests the message is checked as well. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "TestClips.h"
#include "engine/audio/AudioClip.h"

using engine::AudioClip;
using namespace audio_test;

namespace {

// Keeps the low 8 bits of each value, so character literals and numbers up to 0xFF can be listed
// without casts.
Bytes Raw(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) {
    out.push_back(static_cast<std::byte>(v & 0xFF));
  }
  return out;
}

// IEEE floats (float or double), little-endian as a WAV file stores them.
template <class F>
Bytes IeeeBytes(std::initializer_list<F> values) {
  Bytes out;
  for (F f : values) {
    unsigned char raw[sizeof(F)];
    std::memcpy(raw, &f, sizeof raw);
    for (std::size_t i = 0; i < sizeof raw; ++i) {
      // Reads the host's bytes backwards on a big-endian machine, so 0.5f (0x3F000000) comes out
      // as 00 00 00 3F everywhere.
      out.push_back(static_cast<std::byte>(raw[std::endian::native == std::endian::little ? i : sizeof raw - 1 - i]));
    }
  }
  return out;
}

Bytes ExtensibleFormat(std::uint16_t subFormat, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes f = FormatBody(0xFFFE, channels, rate, bits);
  // Counts the bytes that follow: 2 for valid bits, 4 for the mask, 2 for the sub-format code and
  // 14 for the rest of the GUID make 22.
  PutU16(f, 22);    // extension size
  PutU16(f, bits);  // valid bits
  PutU32(f, 0);     // channel mask
  PutU16(f, subFormat);
  // Zeros instead of the standard GUID tail: the extensible PCM case must still decode, so the
  // decoder has to go by the leading code.
  for (int i = 0; i < 14; ++i) {
    f.push_back(std::byte{0});  // rest of the sub-format GUID
  }
  return f;
}

struct WavCase {
  const char* what;
  Bytes file;
  int channels;
  int rate;
  // Interleaved by channel: left, right, left, right for stereo.
  std::vector<std::int16_t> samples;
};

}  // namespace

TEST(AudioClipWav, DecodesEverySupportedSampleFormatTo16Bit) {
  // Integers keep their top 16 bits: 0x1234AA becomes 0x1234, and 8-bit values are first centred
  // on 0x80, so 0xFF gives 127 * 256. Floats are scaled by 32767 and rounded: 0.5 gives 16383.5,
  // stored as 16384, while 2.0 is clamped to 32767. In the last row 6 bytes at 4 per stereo frame
  // leave one whole frame, so the third value goes.
  const std::vector<WavCase> cases = {
      {"8-bit unsigned", Wav(1, 1, 8000, 8, Raw({0x80, 0xFF, 0x00})), 1, 8000, {0, 127 * 256, -32768}},
      {"16-bit stereo",
       Wav(1, 2, 44100, 16, Raw({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F})),
       2,
       44100,
       {1, -1, -32768, 32767}},
      {"24-bit keeps the top bits",
       Wav(1, 1, 48000, 24, Raw({0xAA, 0x34, 0x12, 0x00, 0x00, 0x80})),
       1,
       48000,
       {0x1234, -32768}},
      {"32-bit integer", Wav(1, 1, 22050, 32, Raw({0xFF, 0xFF, 0xFF, 0x7F})), 1, 22050, {32767}},
      {"float 32 clamps",
       Wav(3, 1, 44100, 32, IeeeBytes<float>({0.5f, -1.0f, 2.0f, 0.0f})),
       1,
       44100,
       {16384, -32767, 32767, 0}},
      {"float 64", Wav(3, 2, 44100, 64, IeeeBytes<double>({0.25, -0.25})), 2, 44100, {8192, -8192}},
      {"extensible PCM",
       Riff({{"fmt ", ExtensibleFormat(1, 1, 11025, 16)}, {"data", Raw({0x10, 0x00})}}),
       1,
       11025,
       {16}},
      {"odd chunk before fmt is padded",
       Riff({{"LIST", Raw({1, 2, 3})}, {"fmt ", FormatBody(1, 1, 8000, 16)}, {"data", Raw({0x05, 0x00})}}),
       1,
       8000,
       {5}},
      {"data size past the end is cut to the bytes there",
       Riff({{"fmt ", FormatBody(1, 1, 8000, 16)}, {"data", Raw({0x02, 0x00, 0x03, 0x00}), 0xFFFFFFFF}}),
       1,
       8000,
       {2, 3}},
      {"trailing half frame is dropped",
       Wav(1, 2, 8000, 16, Raw({0x01, 0x00, 0x02, 0x00, 0x03, 0x00})),
       2,
       8000,
       {1, 2}},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = AudioClip::Decode(c.file, "test");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->channels(), c.channels);
    EXPECT_EQ(result.clip->frequency(), c.rate);
    EXPECT_EQ(result.clip->data(), c.samples);
    // samples() counts frames, not stored values: the four values of the 16-bit stereo case are 2.
    EXPECT_EQ(result.clip->samples(), c.samples.size() / static_cast<std::size_t>(c.channels));
  }
}

TEST(AudioClipWav, LengthIsFramesOverRate) {
  Bytes data(8000 * 2 * 2);  // one second of 16-bit stereo at 8 kHz
  const auto result = AudioClip::Decode(Wav(1, 2, 8000, 16, data), "second");
  ASSERT_TRUE(result.clip) << result.error;
  // 32000 bytes at 4 per frame are 8000 frames, one second at 8000 Hz; counting both channels'
  // values would give two.
  EXPECT_FLOAT_EQ(result.clip->length(), 1.0f);
  EXPECT_EQ(result.clip->name(), "second");
}

TEST(AudioClipWav, RejectsBadAndHostileHeadersWithAReason) {
  const Bytes pcm = Raw({0, 0, 0, 0});
  Bytes shortFmt = FormatBody(1, 1, 8000, 16);
  // Twelve bytes end after the byte rate, so block alignment and bits per sample are missing.
  shortFmt.resize(12);
  // Sizes are as important here as formats. The 0xFFFFFFF0 chunk would wrap a 32-bit offset and
  // could lead back into the file, yet the chunks after it must not be found. Two bytes of 16-bit
  // stereo are half a frame, which is an error rather than an empty clip.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"RIFF only", Raw({'R', 'I', 'F', 'F'})},
      {"not WAVE",
       [] {
         Bytes b = Riff({});
         // The form type sits at offset 8, after the RIFF tag and the 4-byte size.
         std::memcpy(b.data() + 8, "AVI ", 4);
         return b;
       }()},
      {"format chunk too short", Riff({{"fmt ", shortFmt}, {"data", pcm}})},
      {"no channels", Wav(1, 0, 8000, 16, pcm)},
      {"six channels", Wav(1, 6, 8000, 16, pcm)},
      {"sample rate zero", Wav(1, 1, 0, 16, pcm)},
      {"absurd sample rate", Wav(1, 1, 0xFFFFFFFF, 16, pcm)},
      {"12-bit samples", Wav(1, 1, 8000, 12, pcm)},
      {"zero-bit samples", Wav(1, 1, 8000, 0, pcm)},
      {"ADPCM", Wav(2, 1, 8000, 4, pcm)},
      {"16-bit float", Wav(3, 1, 8000, 16, pcm)},
      {"extensible A-law", Riff({{"fmt ", ExtensibleFormat(6, 1, 8000, 8)}, {"data", pcm}})},
      {"data before format", Riff({{"data", pcm}, {"fmt ", FormatBody(1, 1, 8000, 16)}})},
      {"no data chunk", Riff({{"fmt ", FormatBody(1, 1, 8000, 16)}})},
      {"no format chunk", Riff({{"LIST", pcm}})},
      {"chunk claiming 4 GB swallows the rest",
       Riff({{"LIST", pcm, 0xFFFFFFF0}, {"fmt ", FormatBody(1, 1, 8000, 16)}, {"data", pcm}})},
      {"data shorter than one frame", Wav(1, 2, 8000, 16, Raw({1, 2}))},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Calls the WAV decoder directly, so rows without a valid signature, such as the empty one,
    // are tested against it too.
    const auto result = AudioClip::DecodeWav(bytes, "bad");
    EXPECT_FALSE(result.clip);
    EXPECT_NE(result.error.find("\"bad\""), std::string::npos) << result.error;
  }
}

TEST(AudioClipWav, RejectsClipsLongerThanTheLimitBeforeConverting) {
  // 8-bit mono takes one byte per frame, so the byte count is the frame count, here one over the
  // limit.
  const Bytes data(AudioClip::kMaxFrames + 1, std::byte{0x80});
  const auto result = AudioClip::Decode(Wav(1, 1, 48000, 8, data), "long");
  EXPECT_FALSE(result.clip);
  EXPECT_NE(result.error.find("limit"), std::string::npos) << result.error;

  // The limit itself is still accepted.
  const Bytes atLimit(AudioClip::kMaxFrames, std::byte{0x80});
  EXPECT_TRUE(AudioClip::Decode(Wav(1, 1, 48000, 8, atLimit), "limit").clip);
}

TEST(AudioClipOgg, DecodesMonoAndStereoTones) {
  struct Case {
    int channels;
    int rate;
    float seconds;
  };
  for (const Case c : {Case{1, 22050, 0.5f}, Case{2, 44100, 0.25f}}) {
    SCOPED_TRACE(c.channels);
    const auto result = AudioClip::Decode(OggTone(c.channels, c.rate, c.seconds, 440.0f), "tone");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->channels(), c.channels);
    EXPECT_EQ(result.clip->frequency(), c.rate);
    // Both cases come to 11025 frames (0.5 * 22050 and 0.25 * 44100). The codec is lossy in sample
    // values, but the length must be exact.
    EXPECT_EQ(result.clip->samples(), static_cast<std::size_t>(c.seconds * static_cast<float>(c.rate)));
    // A sine at half scale: the peak is near 16384 whatever the codec's small errors.
    const auto [lo, hi] = std::minmax_element(result.clip->data().begin(), result.clip->data().end());
    EXPECT_NEAR(*hi, 16384, 2000);
    EXPECT_NEAR(*lo, -16384, 2000);
  }
}

TEST(AudioClipOgg, RejectsGarbageAndSurvivesDamage) {
  const Bytes tone = OggTone(1, 22050, 0.5f, 440.0f);

  // A real Ogg signature before the filler, so the bytes are not turned away merely as an unknown
  // format.
  Bytes garbage = Raw({'O', 'g', 'g', 'S'});
  garbage.resize(200, std::byte{0x5A});
  EXPECT_FALSE(AudioClip::Decode(garbage, "garbage").clip);

  // Sixty bytes cannot hold the three headers Vorbis needs before audio can be decoded.
  const Bytes headersOnly(tone.begin(), tone.begin() + 60);
  const auto cut = AudioClip::Decode(headersOnly, "cut");
  EXPECT_FALSE(cut.clip);
  EXPECT_NE(cut.error.find("\"cut\""), std::string::npos);

  // Damage in the audio pages: whatever is still readable comes out, never more than the whole tone.
  for (std::size_t offset : {tone.size() / 2, tone.size() - 40}) {
    Bytes damaged = tone;
    for (std::size_t i = offset; i < std::min(offset + 32, damaged.size()); ++i) {
      // Mixing in the index makes the overwritten bytes vary instead of repeating one value.
      damaged[i] = static_cast<std::byte>(0xA5 ^ static_cast<int>(i));
    }
    const auto result = AudioClip::Decode(damaged, "damaged");
    if (result.clip) {
      // The undamaged tone has 0.5 * 22050 = 11025 frames.
      EXPECT_LE(result.clip->samples(), std::size_t{11025});
    } else {
      EXPECT_FALSE(result.error.empty());
    }
  }
}

TEST(AudioClipDecode, NamesTheClipWhenTheFormatIsUnknown) {
  const auto result = AudioClip::Decode(Raw({'I', 'D', '3', 4, 0, 0}), "Sounds/music");
  EXPECT_FALSE(result.clip);
  EXPECT_EQ(result.error, "Audio clip \"Sounds/music\" is neither WAV nor Ogg Vorbis");
}

TEST(AudioClipDecode, InvalidConstructorArgumentsGiveAnEmptyClip) {
  // Three values do not divide into stereo frames, so the clip falls back to no samples and one
  // channel.
  const AudioClip clip("odd", 2, 8000, {1, 2, 3});
  EXPECT_EQ(clip.samples(), 0u);
  EXPECT_EQ(clip.channels(), 1);
  // Clips with equal samples still get ids of their own.
  EXPECT_NE(AudioClip("a", 1, 8000, {1}).id(), AudioClip("b", 1, 8000, {1}).id());
}
