// One brush stamp: a 64 x 64 soft round decal blended into a 512 x 512 painted panel. "ours" goes
// through the texture painter (clip, block copies, blend, write-back into the working pixels and
// the texture, upload); "anchor" is a prepared, vectorisable loop that blends the same decal in
// place, with the decal's weights and tinted colours worked out once beforehand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tuning/PaintableObject.h"
#include "tuning/TexturePainter2.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr int kPanel = 512;
constexpr int kDecal = 64;
const Color kTint{0.9f, 0.3f, 0.1f, 1.0f};
constexpr float kIntensity = 0.6f;
// Stamp centres (texture units) the strokes cycle through, all wholly inside the panel.
constexpr float kSpots[][2] = {{0.3f, 0.3f}, {0.5f, 0.4f}, {0.7f, 0.6f}, {0.4f, 0.7f}};
constexpr int kSpotCount = 4;

std::shared_ptr<engine::Texture2D> SoftBrush() {
  auto t = std::make_shared<engine::Texture2D>(kDecal, kDecal);
  for (int y = 0; y < kDecal; ++y) {
    for (int x = 0; x < kDecal; ++x) {
      const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f) / 32.0f;
      const float a = d >= 1.0f ? 0.0f : 1.0f - d * d;
      t->SetPixel32(x, y, Color32{255, 255, 255, std::uint8_t(a * 255.0f)});
    }
  }
  return t;
}

void PaintStampOurs(benchmark::State& state) {
  engine::Engine e;
  e.BeginDeferActivation();
  auto* go = engine::GameObject::Create("panel");
  go->AddComponent<engine::SpriteRenderer>()->sprite =
      engine::Sprite::Create(std::make_shared<engine::Texture2D>(kPanel, kPanel));
  auto* panel = go->AddComponent<PaintableObject>();
  e.EndDeferActivation();
  panel->SetColor({0.2f, 0.4f, 0.8f, 1.0f});
  auto* painter = engine::GameObject::Create("painter")->AddComponent<TexturePainter2>();
  painter->SetDecal(SoftBrush());
  painter->color = kTint;
  painter->intensity = kIntensity;
  painter->SetPaintableObject(panel);
  int spot = 0;
  for (auto _ : state) {
    painter->PaintDecal({kSpots[spot][0], kSpots[spot][1]});
    spot = (spot + 1) % kSpotCount;
    benchmark::DoNotOptimize(painter->texturePixels().data());
  }
  state.SetItemsProcessed(state.iterations() * kDecal * kDecal);
}

// Round half to even and limit to a byte without branches, so the loop below vectorises.
inline std::uint8_t Quantise(float v) {
  const int i = int((v * 255.0f + 12582912.0f) - 12582912.0f);
  return std::uint8_t(i < 0 ? 0 : (i > 255 ? 255 : i));
}

void BlendRow(std::uint8_t* __restrict t, const float* __restrict target, const float* __restrict weight, int n) {
  for (int i = 0; i < n; ++i) {
    const float tc = float(t[i]) / 255.0f;
    t[i] = Quantise(tc + (target[i] - tc) * weight[i]);
  }
}

void PaintStampAnchor(benchmark::State& state) {
  const auto brush = SoftBrush();
  const auto* decal = reinterpret_cast<const std::uint8_t*>(brush->data());
  constexpr std::size_t kBytes = std::size_t(kDecal) * kDecal * 4;
  // Prepared once: every decal channel's weight and tinted target, the weight already zero where
  // the decal is transparent.
  const float tint[4] = {kTint.r, kTint.g, kTint.b, kTint.a};
  std::vector<float> weight(kBytes), target(kBytes);
  for (std::size_t i = 0; i < kBytes; ++i) {
    const std::size_t pixel = i & ~std::size_t(3);
    weight[i] = std::fmin(std::fmax(float(decal[pixel + 3]) / 255.0f * kIntensity, 0.0f), 1.0f);
    target[i] = tint[i & 3] * float(decal[i]) / 255.0f;
  }
  std::vector<Color32> texture(std::size_t(kPanel) * kPanel, Color32{51, 102, 204, 255});
  int spot = 0;
  for (auto _ : state) {
    const int x0 = int(kSpots[spot][0] * kPanel) - kDecal / 2;
    const int y0 = int(kSpots[spot][1] * kPanel) - kDecal / 2;
    for (int row = 0; row < kDecal; ++row) {
      auto* t = reinterpret_cast<std::uint8_t*>(texture.data() + std::size_t(y0 + row) * kPanel + std::size_t(x0));
      // The panel is opaque, so no weight needs masking.
      BlendRow(t, target.data() + std::size_t(row) * kDecal * 4, weight.data() + std::size_t(row) * kDecal * 4,
               kDecal * 4);
    }
    spot = (spot + 1) % kSpotCount;
    benchmark::DoNotOptimize(texture.data());
  }
  state.SetItemsProcessed(state.iterations() * kDecal * kDecal);
}

}  // namespace

BENCHMARK(PaintStampOurs)->Name("PaintStamp/ours");
BENCHMARK(PaintStampAnchor)->Name("PaintStamp/anchor");
