// Painted and reflecting panels, checked on the pixels of the software surface.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

class PanelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    system = &RenderSystem::Install(engine, CreateSoftwareBackend(100, 100));
    ASSERT_NE(&system->backend(), nullptr);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
    cam->orthographicSize = 0.5f;  // 100 pixels per unit
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color::black();

    // A 50 x 50 panel, grey where opaque; its right half is outside the panel's shape.
    base = std::make_shared<Texture2D>(50, 50);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) base->SetPixel32(x, y, x < 25 ? Color32{200, 200, 200, 255} : Color32{0, 0, 0, 0});
    base->Apply();
    panel = GameObject::Create("panel")->AddComponent<SpriteRenderer>();
    panel->sprite = Sprite::Create(base, 100.0f);  // drawn over screen pixels 25..74
  }

  Color32 At(int x, int y) { return Color32::From(system->ReadPixel(x, y).value_or(Color::clear())); }
  void Frame() { engine.Frame(1.0f / 60.0f); }
  void SetPaint(std::shared_ptr<Texture2D> paint) {
    MaterialPropertyBlock block;
    panel->GetPropertyBlock(block);
    block.SetTexture("_PaintTex", std::move(paint));
    panel->SetPropertyBlock(block);
  }
  void SetReflection(float degrees) {
    MaterialPropertyBlock block;
    panel->GetPropertyBlock(block);
    block.SetMatrix("_ReflectRotatMatrix", Matrix4x4::TRS({}, Quaternion::Euler(0, degrees, 0), Vector3::one()));
    panel->SetPropertyBlock(block);
  }

  Engine engine;
  RenderSystem* system = nullptr;
  std::shared_ptr<Texture2D> base;
  SpriteRenderer* panel = nullptr;
};

TEST_F(PanelScene, PaintShowsWithinTheSpriteShapeOnly) {
  panel->color = Color(0, 0, 1, 1);
  Frame();
  EXPECT_EQ(At(35, 50), (Color32{0, 0, 200, 255}));  // plain tinted look

  auto paint = std::make_shared<Texture2D>(50, 50);
  paint->Fill(Color32{255, 0, 0, 255});
  // The lower half of the paint is a translucent green.
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 50; ++x) paint->SetPixel32(x, y, Color32{0, 255, 0, 128});
  paint->Apply();
  SetPaint(paint);
  panel->color = Color::white();  // what a painted panel is given
  Frame();
  EXPECT_EQ(At(35, 30), (Color32{200, 0, 0, 255}));   // upper half: red over the grey
  EXPECT_EQ(At(65, 30), kBlack);                      // outside the shape: nothing painted
  EXPECT_EQ(At(10, 30), kBlack);                      // outside the sprite
  Color32 lower = At(35, 70);                         // half-transparent green over black
  EXPECT_EQ(lower.r, 0);
  EXPECT_NEAR(lower.g, 100, 2);
  EXPECT_EQ(lower.b, 0);
}

TEST_F(PanelScene, ComposesAgainOnlyWhenAnInputChanges) {
  auto paint = std::make_shared<Texture2D>(50, 50);
  paint->Fill(Color32{255, 255, 0, 255});
  paint->Apply();
  SetPaint(paint);
  Frame();
  Frame();
  EXPECT_EQ(panel->composeCount(), 1);
  EXPECT_EQ(At(30, 50), (Color32{200, 200, 0, 255}));

  paint->SetPixel32(5, 25, Color32{0, 0, 255, 255});  // edited but not applied: nothing changes
  Frame();
  EXPECT_EQ(panel->composeCount(), 1);
  paint->Apply();
  Frame();
  EXPECT_EQ(panel->composeCount(), 2);
  EXPECT_EQ(At(30, 49), (Color32{0, 0, 200, 255}));  // texture row 25 is screen row 49

  // Removing the paint shows the plain sprite again.
  MaterialPropertyBlock empty;
  panel->SetPropertyBlock(empty);
  Frame();
  EXPECT_EQ(At(30, 50), (Color32{200, 200, 200, 255}));
}

TEST_F(PanelScene, ReflectionBandFollowsTheRotationInsideTheShape) {
  // The brightest column of the middle row, and whether anything lit the transparent half.
  auto scan = [&] {
    int best = -1, bestValue = -1;
    for (int x = 25; x < 50; ++x) {
      int v = At(x, 50).r;
      if (v > bestValue) bestValue = v, best = x;
    }
    bool leaked = false;
    for (int y = 25; y < 75; y += 5)
      for (int x = 50; x < 75; ++x) leaked |= !(At(x, y) == kBlack);
    return std::make_tuple(best, bestValue, leaked);
  };

  SetReflection(136.0f);
  Frame();
  auto [col1, value1, leak1] = scan();
  EXPECT_GT(value1, 200 + 10);  // highlighted above the grey
  EXPECT_FALSE(leak1);

  SetReflection(118.0f);  // the car moved on: the band slides along the panel
  Frame();
  auto [col2, value2, leak2] = scan();
  EXPECT_GT(value2, 200 + 10);
  EXPECT_FALSE(leak2);
  EXPECT_LT(col2, col1 - 3);

  // A material can switch the band off.
  panel->material().SetFloat("_ReflectStrength", 0.0f);
  Frame();
  EXPECT_EQ(std::get<1>(scan()), 200);
}

}  // namespace
}  // namespace engine
