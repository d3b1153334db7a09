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

inline std::uint8_t Quantise(float v) {
  v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
  return std::uint8_t((v * 255.0f + 12582912.0f) - 12582912.0f);
}

void PaintStampAnchor(benchmark::State& state) {
  const auto brush = SoftBrush();
  const std::vector<Color32>& decal = brush->GetPixels32();
  // Prepared once: the weight and the tinted target of every decal pixel.
  std::vector<float> w(decal.size()), r(decal.size()), g(decal.size()), b(decal.size()), a(decal.size());
  for (std::size_t i = 0; i < decal.size(); ++i) {
    const Color32 d = decal[i];
    w[i] = std::fmin(std::fmax(float(d.a) / 255.0f * kIntensity, 0.0f), 1.0f);
    r[i] = kTint.r * float(d.r) / 255.0f;
    g[i] = kTint.g * float(d.g) / 255.0f;
    b[i] = kTint.b * float(d.b) / 255.0f;
    a[i] = kTint.a * float(d.a) / 255.0f;
  }
  std::vector<Color32> texture(std::size_t(kPanel) * kPanel, Color32{51, 102, 204, 255});
  int spot = 0;
  for (auto _ : state) {
    const int x0 = int(kSpots[spot][0] * kPanel) - kDecal / 2;
    const int y0 = int(kSpots[spot][1] * kPanel) - kDecal / 2;
    for (int row = 0; row < kDecal; ++row) {
      Color32* t = texture.data() + std::size_t(y0 + row) * kPanel + std::size_t(x0);
      const std::size_t k0 = std::size_t(row) * kDecal;
      for (int i = 0; i < kDecal; ++i) {
        const std::size_t k = k0 + std::size_t(i);
        const Color32 p = t[i];
        const float tr = float(p.r) / 255.0f, tg = float(p.g) / 255.0f, tb = float(p.b) / 255.0f,
                    ta = float(p.a) / 255.0f;
        const Color32 blended{Quantise(tr + (r[k] - tr) * w[k]), Quantise(tg + (g[k] - tg) * w[k]),
                              Quantise(tb + (b[k] - tb) * w[k]), Quantise(ta + (a[k] - ta) * w[k])};
        t[i] = (decal[k].a == 0 || p.a == 0) ? p : blended;
      }
    }
    spot = (spot + 1) % kSpotCount;
    benchmark::DoNotOptimize(texture.data());
  }
  state.SetItemsProcessed(state.iterations() * kDecal * kDecal);
}

}  // namespace

BENCHMARK(PaintStampOurs)->Name("PaintStamp/ours");
BENCHMARK(PaintStampAnchor)->Name("PaintStamp/anchor");
