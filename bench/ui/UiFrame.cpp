// One frame of a busy menu: 24 panels of 12 buttons each (600 graphics) in a 1280 x 720 canvas.
// "ours" lays the canvas out, finds the top-most target under one finger and draws every widget
// through Draw2D into the recording backend; "anchor" draws the same rectangles straight through
// Draw2D from a prepared list and tests the finger against them: the bare work of the frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Draw2D.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "engine/setup/EngineSetup.h"

namespace {

using namespace engine;

constexpr int kPanels = 24, kButtons = 12;
const Vector2 kFinger{900, 400};

// The engine as the game runs its menus: input and UI.
UISystem& SetUp(Engine& engine) {
  EngineSetup setup;
  setup.ui = true;
  SetUpEngine(engine, std::move(setup));
  return *engine.FindService<UISystem>();
}

struct Menu {
  Engine engine;
  UISystem& ui = SetUp(engine);
  std::vector<RectTransform*> rects;

  Menu() {
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    for (int p = 0; p < kPanels; ++p) {
      RectTransform* panel = RectTransform::Create("Panel " + std::to_string(p), &canvas->rectTransform());
      panel->SetSizeDelta({200, 260});
      panel->SetAnchoredPosition({-560.0f + float(p % 6) * 220.0f, 200.0f - float(p / 6) * 130.0f});
      panel->gameObject().AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.3f, 1);
      rects.push_back(panel);
      for (int b = 0; b < kButtons; ++b) {
        RectTransform* rt = RectTransform::Create("Button", panel);
        rt->SetSizeDelta({80, 18});
        rt->SetAnchoredPosition({b % 2 ? 45.0f : -45.0f, 100.0f - float(b / 2) * 40.0f});
        rt->gameObject().AddComponent<Image>();
        rt->gameObject().AddComponent<Button>();
        rects.push_back(rt);
      }
    }
    ui.UpdateLayout();
  }
};

// A scene that spawns an object outside the menu every frame and lets the one before go, as the
// race does with its smoke and streaks: "spawning" runs it beside each frame.
struct Spawner {
  GameObject* last = nullptr;
  void operator()() {
    if (last) Object::Destroy(last);
    last = GameObject::Create("Puff");
  }
};

template <bool kSpawns>
void UiFrameOurs(benchmark::State& state) {
  Menu menu;
  NullRenderBackend backend(1280, 720);
  Draw2D draw(backend, nullptr);
  std::vector<RaycastResult> hits;
  Spawner spawn;
  for (auto _ : state) {
    if (kSpawns) spawn();
    backend.BeginFrame();
    menu.ui.UpdateLayout();
    menu.ui.eventSystem().RaycastAll(kFinger, hits);
    menu.ui.Draw(draw);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["draws"] = double(backend.calls().size());
}
BENCHMARK(UiFrameOurs<false>)->Name("UiFrame/ours");
BENCHMARK(UiFrameOurs<true>)->Name("UiFrameSpawning/ours");

template <bool kSpawns>
void UiFrameAnchor(benchmark::State& state) {
  Menu menu;
  struct Box {
    Rect screen;
    Color color;
  };
  std::vector<Box> boxes;
  for (RectTransform* rt : menu.rects)
    boxes.push_back({RectTransformUtility::GetScreenRect(*rt), rt->GetComponent<Image>()->color});
  NullRenderBackend backend(1280, 720);
  Draw2D draw(backend, nullptr);
  Spawner spawn;
  for (auto _ : state) {
    if (kSpawns) spawn();
    backend.BeginFrame();
    int top = -1;
    for (int i = 0; i < int(boxes.size()); ++i)
      if (boxes[std::size_t(i)].screen.Contains(kFinger)) top = i;
    for (const Box& b : boxes) draw.FillRect(b.screen, b.color);
    benchmark::DoNotOptimize(top);
  }
  state.counters["draws"] = double(backend.calls().size());
}
BENCHMARK(UiFrameAnchor<false>)->Name("UiFrame/anchor");
BENCHMARK(UiFrameAnchor<true>)->Name("UiFrameSpawning/anchor");

}  // namespace
