// A small scene drawn offscreen and saved as a screenshot; the pixels at known points show
// the sky, drawing order, the scene light, a glow and the UI overlay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

std::shared_ptr<Sprite> Solid(Color32 c, int size = 20) {
  auto t = std::make_shared<Texture2D>(size, size);
  t->Fill(c);
  t->Apply();
  return Sprite::Create(t, 10.0f);  // 10 pixels per unit: a 20-pixel texture is 2 units
}

bool Near(Color32 a, Color32 b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class SmallScene : public ::testing::Test {
 protected:
  void SetUp() override {
    system = &RenderSystem::Install(engine, CreateSoftwareBackend(160, 90));
    camera = GameObject::Create("cam")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
    camera->orthographicSize = 4.5f;  // 10 pixels per unit; the centre is pixel (80, 45)

    auto sky = std::make_shared<Material>("Skybox/Tinted");
    sky->SetColor(Color(0.2f, 0.4f, 0.8f, 1));
    sky->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1));
    RenderSettings::SetSkybox(sky);

    auto* back = GameObject::Create("back")->AddComponent<SpriteRenderer>();
    back->sprite = Solid({255, 255, 255, 255}, 40);  // 4 units, pixels 60..99 x 25..64
    back->sortingLayerName = "Background";
    auto* front = GameObject::Create("front")->AddComponent<SpriteRenderer>();
    front->sprite = Solid({255, 0, 0, 255});
    front->transform().SetPosition({1, 1, 0});  // pixels 80..99 x 25..44
    front->sortingOrder = 5;
    auto* under = GameObject::Create("under")->AddComponent<SpriteRenderer>();
    under->sprite = Solid({0, 0, 255, 255});
    under->transform().SetPosition({-1, -1, 0});  // pixels 60..79 x 45..64, below "front" in order
    under->sortingOrder = 1;

    auto* glow = GameObject::Create("glow")->AddComponent<Light>();
    glow->glowSprite = Solid({255, 255, 255, 255});
    glow->color = Color(0, 1, 0, 1);
    glow->intensity = 0.5f;
    glow->transform().SetPosition({-6, 2, 0});  // pixels 10..29 x 15..34, over the sky

    system->AddOverlayPass(0, [](Draw2D& draw) { draw.FillRect(Rect{150, 0, 10, 10}, Color(1, 1, 1, 1)); });
  }

  std::vector<Color32> Screenshot() {
    const test::TempFolder tmp("scene_render");
    const auto path = tmp / "screen.png";
    EXPECT_TRUE(system->SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PngCodec::Image image = PngCodec::Decode(bytes);  // rows top first, like the screen
    EXPECT_TRUE(image.ok()) << image.error;
    EXPECT_EQ(image.width, 160);
    EXPECT_EQ(image.height, 90);
    return image.pixels;
  }
  static Color32 At(const std::vector<Color32>& px, int x, int y) { return px[std::size_t(y) * 160 + std::size_t(x)]; }

  Engine engine;
  RenderSystem* system = nullptr;
  Camera* camera = nullptr;
};

TEST_F(SmallScene, ScreenshotShowsSkyOrderGlowAndOverlay) {
  engine.Frame(1.0f / 60.0f);
  auto px = Screenshot();
  ASSERT_EQ(px.size(), 160u * 90u);
  const Color32 sky{26, 51, 102, 255};  // (0.2, 0.4, 0.8) tinted by 0.5
  EXPECT_TRUE(Near(At(px, 140, 80), sky));
  EXPECT_TRUE(Near(At(px, 90, 35), {255, 0, 0, 255}));    // red over white
  EXPECT_TRUE(Near(At(px, 90, 55), {255, 255, 255, 255})); // white only
  EXPECT_TRUE(Near(At(px, 70, 55), {0, 0, 255, 255}));    // blue over white
  EXPECT_TRUE(Near(At(px, 20, 25), {26, 51 + 128, 102, 255}));  // green glow added to the sky
  EXPECT_TRUE(Near(At(px, 155, 5), {255, 255, 255, 255})); // the overlay
}

TEST_F(SmallScene, AmbientAndSunDarkenTheSceneButNotTheOverlayOrTheGlow) {
  RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.5f, 1));
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  sun->type = Light::Type::Directional;
  sun->intensity = 0.25f;
  EXPECT_EQ(system->SceneLight(), Color(0.5f, 0.5f, 0.75f, 1));
  engine.Frame(1.0f / 60.0f);
  auto px = Screenshot();
  EXPECT_TRUE(Near(At(px, 90, 55), {128, 128, 191, 255}));
  EXPECT_TRUE(Near(At(px, 90, 35), {128, 0, 0, 255}));
  EXPECT_TRUE(Near(At(px, 20, 25), {26, 51 + 128, 102, 255}));
  EXPECT_TRUE(Near(At(px, 155, 5), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(px, 140, 80), {26, 51, 102, 255}));  // the sky keeps its own tint
}

TEST_F(SmallScene, EachSceneHasItsOwnLighting) {
  SceneManager::Register("dark", [](Scene&) { RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1)); });
  SceneManager::Register("plain", [](Scene&) {});
  engine.scenes().LoadScene("dark");
  EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.1f, 0.1f, 1));
  engine.scenes().LoadScene("plain");
  EXPECT_EQ(RenderSettings::ambientLight(), Color::white());
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST_F(SmallScene, ReadPixelsCopiesUprightIntoATexture) {
  engine.Frame(1.0f / 60.0f);
  // 11 x 11 around (80, 35): the red sprite's left edge runs through the middle column.
  Texture2D pick(11, 11);
  ASSERT_TRUE(system->ReadPixels(Rect{75, 30, 11, 11}, pick, 0, 0));
  pick.Apply();
  EXPECT_TRUE(Near(pick.GetPixel32(5, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(pick.GetPixel32(4, 5), {255, 255, 255, 255}));
  // Screen row 30 (the top of the block) is the texture's top row; row 40 its bottom.
  Texture2D rows(1, 20);
  ASSERT_TRUE(system->ReadPixels(Rect{90, 15, 1, 20}, rows, 0, 0));
  EXPECT_TRUE(Near(rows.GetPixel32(0, 19), {26, 51, 102, 255}));  // screen y 15: sky
  EXPECT_TRUE(Near(rows.GetPixel32(0, 0), {255, 0, 0, 255}));     // screen y 34: red

  // At an offset, clipped to the screen.
  Texture2D big(20, 20);
  big.Fill({9, 9, 9, 255});
  ASSERT_TRUE(system->ReadPixels(Rect{-5, -5, 10, 10}, big, 3, 3));
  EXPECT_EQ(big.GetPixel32(3, 3 + 9), (Color32{9, 9, 9, 255}));  // outside the screen: untouched
  EXPECT_TRUE(Near(big.GetPixel32(3 + 5, 3 + 4), {26, 51, 102, 255}));

  LogCapture log;
  EXPECT_FALSE(system->ReadPixels(Rect{500, 500, 4, 4}, big, 0, 0));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the screen"));
  EXPECT_FALSE(system->ReadPixel(-1, 0).has_value());
}

// What a colour picker does: wait until the frame is drawn, then sample the screen.
struct ScreenSampler : Component {
  Texture2D sample{11, 11};
  bool sampled = false;
  Routine Sample() {
    co_await WaitForEndOfFrame{};
    sampled = RenderSystem::Current()->ReadPixels(Rect{85, 30, 11, 11}, sample, 0, 0);
    sample.Apply();
  }
};

TEST_F(SmallScene, TheFrameIsReadableAtTheEndOfTheFrame) {
  auto* sampler = GameObject::Create("sampler")->AddComponent<ScreenSampler>();
  sampler->StartCoroutine(sampler->Sample());
  engine.Frame(1.0f / 60.0f);
  ASSERT_TRUE(sampler->sampled);
  EXPECT_TRUE(Near(sampler->sample.GetPixel32(5, 5), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
