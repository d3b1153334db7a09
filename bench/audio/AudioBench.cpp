// Audio costs per frame and per clip load, each against the floor it cannot beat: the decoder
// against a plain copy of the samples, the per-frame push against the bare backend calls it makes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/setup/EngineSetup.h"

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kFrames = kRate;  // one second of stereo

// Writes the low byte first, as WAV files require, and drops what does not fit: 0x1234 in two
// bytes becomes 34 12.
void Put(std::vector<std::byte>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
}

std::vector<std::byte> StereoWav() {
  std::vector<std::byte> wav;
  // Two channels of two bytes each make 4 bytes a frame, 176400 in all.
  const std::uint32_t dataBytes = kFrames * 4;
  for (char c : std::string("RIFF")) wav.push_back(static_cast<std::byte>(c));
  // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data, 176436.
  Put(wav, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<std::byte>(c));
  // The format chunk: 16 bytes long, plain PCM, two channels, the rate, bytes per second, bytes
  // per frame and bits per sample. These fields must agree with the samples written below.
  Put(wav, 16, 4);
  Put(wav, 1, 2);
  Put(wav, 2, 2);
  Put(wav, kRate, 4);
  Put(wav, kRate * 4, 4);
  Put(wav, 4, 2);
  Put(wav, 16, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<std::byte>(c));
  Put(wav, dataBytes, 4);
  // A ramp cut to 16 bits, so it wraps: sample 9362 is 65534 and sample 9363 is 5.
  for (std::size_t i = 0; i < kFrames * 2; ++i) Put(wav, static_cast<std::uint32_t>(i * 7), 2);
  return wav;
}

void DecodeWav16_ours(benchmark::State& state) {
  const auto wav = StereoWav();
  for (auto _ : state) {
    auto result = engine::AudioClip::Decode(wav, "bench");
    benchmark::DoNotOptimize(result.clip);
  }
  // Counts the whole file, header included; the anchor counts the same, so the two rates compare
  // directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wav.size()));
}
BENCHMARK(DecodeWav16_ours)->Name("DecodeWav16/ours");

void DecodeWav16_anchor(benchmark::State& state) {
  const auto wav = StereoWav();
  for (auto _ : state) {
    // Allocated inside the loop because a decoder has to create its samples for each clip too.
    std::vector<std::int16_t> samples(kFrames * 2);
    // Skips the 44 header bytes that StereoWav writes. The plain copy gives the right values only
    // on a little-endian machine.
    std::memcpy(samples.data(), wav.data() + 44, samples.size() * sizeof(std::int16_t));
    auto clip = std::make_shared<engine::AudioClip>("bench", 2, kRate, std::move(samples));
    benchmark::DoNotOptimize(clip);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wav.size()));
}
BENCHMARK(DecodeWav16_anchor)->Name("DecodeWav16/anchor");

constexpr int kSources = 32;

void AudioFrame32Voices_ours(benchmark::State& state) {
  engine::Engine engine;
  engine::EngineSetup setup;
  setup.audioBackend = std::make_unique<engine::NullAudioBackend>(kSources);
  engine::SetUpEngine(engine, std::move(setup));
  auto& audio = *engine.FindService<engine::AudioSystem>();
  auto mixer = engine::AudioMixer::FromJsonText(
                   R"({"master": {"children": [{"name": "Sounds", "children": [{"name": "Player"}]}]}})", "bench")
                   .mixer;
  // 1000 mono samples at 1000 Hz last one second; looping keeps the voices playing however long
  // the benchmark runs.
  auto clip = std::make_shared<engine::AudioClip>("loop", 1, 1000, std::vector<std::int16_t>(1000));
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < kSources; ++i) {
    auto* s = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    s->clip = clip;
    s->loop = true;
    // Fully spatial sources at different places, so their positions matter to the sound.
    s->spatialBlend = 1.0f;
    s->outputAudioMixerGroup = mixer->FindGroup("Player");
    s->transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    s->Play();
    sources.push_back(s);
  }
  for (auto _ : state) {
    // Only the audio system is stepped, which keeps the rest of the engine's frame out of the
    // figure.
    audio.Update(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(AudioFrame32Voices_ours)->Name("AudioFrame32Voices/ours");

void AudioFrame32Voices_anchor(benchmark::State& state) {
  engine::NullAudioBackend backend(kSources);
  auto clip = std::make_shared<engine::AudioClip>("loop", 1, 1000, std::vector<std::int16_t>(1000));
  std::vector<engine::AudioVoiceId> voices;
  for (int i = 0; i < kSources; ++i) {
    voices.push_back(backend.AcquireVoice());
    backend.SetClip(voices.back(), clip);
    backend.SetLooping(voices.back(), true);
    backend.Play(voices.back());
  }
  float x = 0.0f;
  for (auto _ : state) {
    backend.Update(1.0f / 60.0f);
    for (auto v : voices) {
      // Asks for the state first and pushes the settings only to voices still playing; the looping
      // set above keeps them from ending.
      if (backend.State(v) == engine::AudioVoiceState::Stopped) continue;
      backend.SetGain(v, 0.5f);
      backend.SetPitch(v, 1.0f);
      backend.SetLooping(v, true);
      backend.SetPosition(v, x, 0.0f, 10.0f);
      // Moves on after each voice, so successive calls pass different positions.
      x += 1.0f;
    }
    benchmark::DoNotOptimize(x);
  }
  // One item is one voice in one frame, as in the benchmark above.
  state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(AudioFrame32Voices_anchor)->Name("AudioFrame32Voices/anchor");

}  // namespace
