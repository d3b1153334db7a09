// The silent backend's recording: what it mixes is what its voices play, at their gain and
// pitch, and the WAV encoder writes it so the engine's own decoder reads it back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavEncoder.h"

using engine::AudioClip;
using engine::NullAudioBackend;

namespace {

// Clips and recording share this rate, so at pitch 1 one clip frame gives one recorded sample and
// a second is 8000 samples.
constexpr int kRate = 8000;

/// A mono sine clip of `frames` frames at `hz`, amplitude 0.5.
std::shared_ptr<AudioClip> Sine(double hz, std::size_t frames) {
  // The 16384 below is half of the 16-bit range of 32768. At 200 Hz one cycle takes 40 frames, so
  // the looped quarter-second clip holds 50 whole cycles and joins up without a jump.
  std::vector<std::int16_t> s(frames);
  for (std::size_t i = 0; i < frames; ++i)
    s[i] = static_cast<std::int16_t>(std::lround(16384.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate)));
  return std::make_shared<AudioClip>("sine", 1, kRate, std::move(s));
}

/// Zero crossings upwards per second, a plain measure of the pitch heard.
double CrossingsPerSecond(const std::vector<float>& r, std::size_t from, std::size_t to) {
  // Needs `to` above `from`. A 200 Hz sine over 2000 samples gives 49 crossings, as the start at
  // zero does not count, hence 196 Hz; the caller's 5 % tolerance covers that.
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += r[i - 1] < 0.0f && r[i] >= 0.0f;
  return n * static_cast<double>(kRate) / static_cast<double>(to - from);
}

float Peak(const std::vector<float>& r, std::size_t from, std::size_t to) {
  // An empty range gives 0, the same as silence.
  float p = 0.0f;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(r[i]));
  return p;
}

TEST(AudioRecording, MixesEachVoiceAtItsGainAndPitch) {
  struct Case {
    float gain, pitch;
    bool looping;
    double clipSeconds;
    double expectedHz;
    float expectedPeak;
    bool silentAtEnd;  // a clip without loop has ended before the last quarter
  };
  // Pitch scales the frequency, 200 Hz at pitch 2 being heard as 400, and gain scales the clip's
  // amplitude of 0.5.
  const Case cases[] = {
      {1.0f, 1.0f, true, 0.25, 200.0, 0.5f, false},
      {0.5f, 2.0f, true, 0.25, 400.0, 0.25f, false},
      {1.0f, 0.5f, true, 0.25, 100.0, 0.5f, false},
      {1.0f, 1.0f, false, 0.5, 200.0, 0.5f, true},
  };
  for (const Case& c : cases) {
    NullAudioBackend backend;
    backend.StartRecording(kRate);
    const auto voice = backend.AcquireVoice();
    backend.SetClip(voice, Sine(200.0, static_cast<std::size_t>(c.clipSeconds * kRate)));
    backend.SetGain(voice, c.gain);
    backend.SetPitch(voice, c.pitch);
    backend.SetLooping(voice, c.looping);
    backend.Play(voice);
    for (int frame = 0; frame < 60; ++frame) backend.Update(1.0f / 60.0f);  // one second of frames
    const auto& r = backend.recording();
    // Sixty steps of a rounded 1/60 may miss the full second by a sample.
    ASSERT_NEAR(static_cast<double>(r.size()), kRate, 1.0);
    // The looping clips last a quarter of a second at pitch 1, so sound in the last quarter proves
    // that they wrapped round.
    const std::size_t quarter = r.size() / 4;
    EXPECT_NEAR(CrossingsPerSecond(r, 0, quarter), c.expectedHz, c.expectedHz * 0.05) << c.pitch;
    EXPECT_NEAR(Peak(r, 0, quarter), c.expectedPeak, 0.02f) << c.gain;
    if (c.silentAtEnd) {
      // Exact zero is expected, since an ended voice must add nothing at all to the mix.
      EXPECT_EQ(Peak(r, 3 * quarter, r.size()), 0.0f);
    } else {
      EXPECT_NEAR(Peak(r, 3 * quarter, r.size()), c.expectedPeak, 0.02f) << "a loop goes on";
    }
  }
}

TEST(AudioRecording, VoicesAddUpAndAPausedBackendRecordsNothing) {
  NullAudioBackend backend;
  backend.StartRecording(kRate);
  // Both voices start together with the same clip, so their peaks coincide and 0.5 + 0.5 reaches
  // 1.0.
  for (int i = 0; i < 2; ++i) {
    const auto v = backend.AcquireVoice();
    backend.SetClip(v, Sine(200.0, kRate / 4));
    backend.SetLooping(v, true);
    backend.Play(v);
  }
  backend.Update(0.1f);
  EXPECT_NEAR(Peak(backend.recording(), 0, backend.recording().size()), 1.0f, 0.02f);
  const std::size_t before = backend.recording().size();
  backend.SetPaused(true);
  backend.Update(0.1f);
  // The recording does not even grow by silence while paused.
  EXPECT_EQ(backend.recording().size(), before);
}

TEST(AudioRecording, WithoutStartingNothingIsKept) {
  NullAudioBackend backend;
  const auto v = backend.AcquireVoice();
  backend.SetClip(v, Sine(200.0, kRate));
  // The voice really plays here; only the call to StartRecording is left out.
  backend.Play(v);
  backend.Update(0.5f);
  EXPECT_TRUE(backend.recording().empty());
}

TEST(WavEncoder, TheEnginesDecoderReadsBackWhatWasWritten) {
  // Covers full scale both ways, values beyond it and a NaN. Those beyond are limited to 1 or -1,
  // and NaN is written as silence.
  const std::vector<float> mono = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, std::nanf("")};
  const auto bytes = engine::EncodeWav16(mono, 22050);
  const auto decoded = AudioClip::Decode(std::as_bytes(std::span(bytes)), "round trip");
  ASSERT_TRUE(decoded.clip) << decoded.error;
  EXPECT_EQ(decoded.clip->frequency(), 22050);
  EXPECT_EQ(decoded.clip->channels(), 1);
  // Scaling is by 32767 on both sides, so -1.0 gives -32767. Since 0.5 gives 16383.5, the
  // comparison allows a difference of 1.
  const std::vector<std::int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
  ASSERT_EQ(decoded.clip->data().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(decoded.clip->data()[i], expected[i], 1) << i;
}

}  // namespace
