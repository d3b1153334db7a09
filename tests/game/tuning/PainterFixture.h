#pragma once
// A painter and paintable panels made in code: each panel is a 100 x 100 pixel sprite at 20 pixels
// per unit under one car root, the painter's decal a 5 x 5 picture whose pixels tell their place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tuning/PaintableObject.h"
#include "tuning/TexturePainter2.h"

constexpr int kPanelSize = 100;
constexpr float kPanelPixelsPerUnit = 20.0f;
constexpr int kDecalSize = 5;

/// Decal pixel (x, y) of the 5 x 5 decal: opaque, red and green encode the column and row.
inline engine::Color32 DecalPixel(int x, int y) {
  return {std::uint8_t(40 * x + 10), std::uint8_t(40 * y + 10), 0, 255};
}

inline std::shared_ptr<engine::Texture2D> PlaceDecal() {
  auto decal = std::make_shared<engine::Texture2D>(kDecalSize, kDecalSize);
  for (int y = 0; y < kDecalSize; ++y)
    for (int x = 0; x < kDecalSize; ++x) decal->SetPixel32(x, y, DecalPixel(x, y));
  return decal;
}

/// A paintable panel under `parent` showing `colour`, not yet painted.
inline PaintableObject* MakePanel(engine::GameObject& parent, const std::string& name, const engine::Color& colour) {
  engine::Engine::Current().BeginDeferActivation();
  auto* go = engine::GameObject::Create(name, &parent.transform());
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  auto base = std::make_shared<engine::Texture2D>(kPanelSize, kPanelSize);
  base->Fill({255, 255, 255, 255});
  renderer->sprite = engine::Sprite::Create(base, kPanelPixelsPerUnit);
  auto* panel = go->AddComponent<PaintableObject>();
  engine::Engine::Current().EndDeferActivation();
  panel->SetColor(colour);
  return panel;
}

inline std::vector<engine::Color32> PixelsOf(const PaintableObject& panel) {
  return panel.texture() ? panel.texture()->GetPixels32() : std::vector<engine::Color32>{};
}

class PainterFixture : public ::testing::Test {
 protected:
  PainterFixture() {
    car = engine::GameObject::Create("car");
    painter = engine::GameObject::Create("painter")->AddComponent<TexturePainter2>();
    painter->SetDecal(PlaceDecal());
    painter->color = engine::Color::white();
    painter->intensity = 1.0f;
  }

  /// One stroke of a single stamp at (u, v); the frame after it, with the paint area released,
  /// ends the stroke.
  void Stroke(float u, float v) {
    painter->PaintDecal({u, v});
    engine.Frame(0.02f);
  }

  engine::Engine engine;
  engine::GameObject* car = nullptr;
  TexturePainter2* painter = nullptr;
};
