// What the frame loop adds over calling the same handlers from one flat array.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using namespace engine;

// Three kinds of small behaviour, each with an each-frame and an after-frame handler.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 1.5f; }
  void LateUpdate() override { angle *= 0.999f; }
};
struct Counter : Component {
  int frames = 0;
  void Update() override { ++frames; }
  // Undoes the increment: 0 goes to 1 in Update and back to 0 here, so the value stays bounded.
  void LateUpdate() override { frames ^= 1; }
};
struct Follower : Component {
  float x = 0, target = 10;
  void Update() override { x += (target - x) * 0.1f; }
  // The target swaps between 10 and -10, so `x` keeps moving instead of settling.
  void LateUpdate() override { target = -target; }
};

constexpr int kObjects = 1000;

// Needs a live Engine, so both benchmarks construct one first. It adds 3000 behaviours in all.
void Populate() {
  for (int i = 0; i < kObjects; ++i) {
    GameObject* go = GameObject::Create("object");
    go->AddComponent<Spinner>();
    go->AddComponent<Counter>();
    go->AddComponent<Follower>();
  }
}

void FrameLoopOurs(benchmark::State& state) {
  Engine engine;
  Populate();
  // Run before timing, so the one-time start work stays out of the figure.
  engine.Frame(1.0f / 60.0f);  // starts
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kObjects * 3);
}

void FrameLoopAnchor(benchmark::State& state) {
  Engine engine;
  Populate();
  engine.Frame(1.0f / 60.0f);
  // Gathered once, so the timed loop pays for the virtual calls but not for finding the
  // components.
  std::vector<Component*> flat = engine.FindObjectsOfType<Component>();
  for (auto _ : state) {
    for (Component* c : flat) c->Update();
    for (Component* c : flat) c->LateUpdate();
    // Makes the compiler treat memory as read, so the handlers' writes cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * 3);
}

}  // namespace

BENCHMARK(FrameLoopOurs)->Name("FrameLoop/ours");
BENCHMARK(FrameLoopAnchor)->Name("FrameLoop/anchor");
