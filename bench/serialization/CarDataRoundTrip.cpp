// Encode plus decode of a typical car record: 14 parts, 6 colours and a 64 KiB painted
// texture beside a small one, the record the .NET formatter's own benchmark uses.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tuning/CarSaver.h"

namespace {

// Fills a buffer with repeatable pseudo-random bytes, so each run encodes the same painted
// textures. The unsigned state wraps modulo 2^32 at each step, and its top byte is taken because
// the low bits of such a generator repeat after short cycles. With seed 1 the first state is
// 1015568748, which gives the byte 60.
CarSaver::Bytes Noise(std::size_t count, std::uint32_t seed) {
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(count);
  std::uint32_t x = seed;
  for (auto& byte : *bytes) {
    x = x * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(x >> 24);
  }
  return bytes;
}

CarSaver::CarData TypicalCar() {
  using Part = CarSaver::SCustomPart;
  using Colour = CarSaver::SColorableObject;
  using Paint = CarSaver::SPaintableObject;
  CarSaver::CarData car;
  // The list has to exist before the loop below pushes through it.
  car.customParts.emplace();
  const std::pair<const char*, int> parts[] = {
      {"suspensions", 2}, {"wheels", 5},  {"rim_size", 1},   {"front_bumper", 3}, {"rear_bumper", 0},
      {"spoiler", 4},     {"side_skirts", 1}, {"hood", 2},   {"exhaust", 3},      {"headlights", 0},
      {"taillights", 1},  {"mirrors", 0}, {"roof_scoop", 1}, {"window_tint", 2}};
  for (const auto& [tag, selected] : parts) {
    car.customParts->push_back(std::make_shared<Part>(tag, selected));
  }
  car.colors = std::vector<std::shared_ptr<Colour>>{
      std::make_shared<Colour>("body", 0.8f, 0.1f, 0.1f, 1.0f),
      std::make_shared<Colour>("rims", 0.2f, 0.2f, 0.2f, 1.0f),
      std::make_shared<Colour>("calipers", 1.0f, 0.84f, 0.0f, 1.0f),
      std::make_shared<Colour>("interior", 0.05f, 0.05f, 0.05f, 1.0f),
      std::make_shared<Colour>("lights", 1.0f, 1.0f, 0.9f, 1.0f),
      std::make_shared<Colour>("windows", 0.1f, 0.1f, 0.12f, 0.6f)};
  car.textures = std::vector<std::shared_ptr<Paint>>{std::make_shared<Paint>("body_livery", Noise(64 * 1024, 1)),
                                                     std::make_shared<Paint>("hood_decal", Noise(480, 2))};
  return car;
}

// The car is built once, ahead of the timed loop, so an iteration covers only encoding, decoding
// and freeing their results.
void CarDataRoundTripOurs(benchmark::State& state) {
  const CarSaver::CarData car = TypicalCar();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> stream = CarSaver::SerializeObject(car);
    auto back = CarSaver::LoadCarData(stream);
    // SkipWithError does not leave a range-based loop by itself, hence the break.
    if (!back) {
      state.SkipWithError(back.Error().c_str());
      break;
    }
    bytes = stream.size();
    // Keeps the optimiser from dropping a decode whose result is otherwise unread.
    benchmark::DoNotOptimize(back);
  }
  // A plain counter, not a rate: the stream size of the last successful iteration, or 0 if the
  // first one failed.
  state.counters["stream_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(CarDataRoundTripOurs)->Name("CarDataRoundTrip/ours")->Unit(benchmark::kMicrosecond);
