// A whole headless race with its flow (the boot screen, the language choice, the main menu, the
// loader, the race scene's load, the roll-in, the bet, the countdown, the race and the payout): how
// many game seconds it plays per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tools/HeadlessRace.h"

namespace {

void HeadlessRace(benchmark::State& state) {
  double game = 0.0, wall = 0.0;
  int seed = 1;
  for (auto _ : state) {
    tools::RaceOptions o;
    o.seed = seed++;
    const auto start = std::chrono::steady_clock::now();
    tools::RaceResult r = tools::RunRace(o);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += r.gameSeconds;
    benchmark::DoNotOptimize(r.playerTime);
  }
  state.counters["game_s_per_wall_s"] = game / wall;
}

}  // namespace

BENCHMARK(HeadlessRace)->Unit(benchmark::kMillisecond);
