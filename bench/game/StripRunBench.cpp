// What the whole car (drivetrain, driver, wheels, frame loop) costs over the bare physics world of
// the same car driven by fixed motor inputs, and how much faster than real time a strip run is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/WheelJoint2D.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tools/StripRun.h"
#include "tuning/TuningManager.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void StripRunOurs(benchmark::State& state) {
  tools::StripOptions o;
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    tools::StripResult r = tools::RunStrip(o, nullptr);
    // The simulation's own speed: loading the car's pictures is not part of it.
    wall += r.loopWallSeconds;
    simulated += r.simulatedSeconds;
    benchmark::DoNotOptimize(r.topSpeed);
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}

// The same car template with its game components switched off and the driven joint's motor set
// once, for as many frames as a strip run of the hatch takes.
void StripRunAnchor(benchmark::State& state) {
  static int frames = [] {
    tools::StripResult r = tools::RunStrip({}, nullptr);
    return static_cast<int>((r.timeTo1500 + tools::kStripSettleSeconds + tools::kStripRevSeconds) / kFrame);
  }();
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    engine::Engine engine;
    tools::PrepareStripEngine(engine);
    auto tpl = GameSettings::MainSettings::cars()[0].vehicleTemplate();
    tools::LayStrip(3500.0f);
    engine::GameObject* root = engine::Instantiate(*tpl, {0.0f, 0.05f, 0.0f});
    root->GetComponent<Vehicles::Car::CarDriverBehavior>()->SetEnabled(false);
    root->GetComponent<Vehicles::Car::CarBehavior>()->SetEnabled(false);
    root->GetComponent<Vehicles::WheelsBehavior>()->SetEnabled(false);
    if (auto* t = root->GetComponent<TuningManager>()) t->SetEnabled(false);
    for (auto* j : root->GetComponents<engine::WheelJoint2D>()) {
      j->SetUseMotor(true);
      j->SetMotor({-9000.0f, 900.0f});  // towards about 170 km/h, like the hatch on the strip
    }
    auto start = std::chrono::steady_clock::now();
    engine.RunFrames(frames, kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += frames * kFrame;
    benchmark::DoNotOptimize(root->transform().position().x);
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}

}  // namespace

BENCHMARK(StripRunOurs)->Name("StripRun/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(StripRunAnchor)->Name("StripRun/anchor")->Unit(benchmark::kMillisecond);
