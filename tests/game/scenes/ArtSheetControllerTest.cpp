// The art sheet loaded from its scene file, built and drawn offscreen: every car in every paint,
// every catalogued picture, all inside the camera, nothing logged, and the painted bodies showing
// their paint on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "GameSetup.h"
#include "TempFolder.h"
#include "scenes/SceneTypes.h"
#include "scenes/art_sheet/ArtSheetController.h"
#include "tuning/ColorableObject.h"
#include "tuning/TuningManager.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// Each test starts from a freshly loaded "art_sheet" scene: SetUp starts the engine with a
// software renderer and an in-memory store, loads the scene, runs a few frames and draws one. The
// tests then compare the objects in the scene, and the pixels of that frame, with the controller's
// own car and paint lists and with the picture manifest.
class ArtSheetSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.render = engine::CreateSoftwareBackend(kWidth, kHeight);
    setup.store = engine::StoreChoice::InMemory;
    // The setup is moved away here, so the backend and the store must be chosen before this call.
    game::SetUpGame(engine, std::move(setup));
    render = engine.FindService<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    scenes::RegisterSceneTypes();
    engine.scenes().LoadScene("art_sheet");
    engine.RunFrames(3);
    sheet = engine.FindObjectOfType<scenes::ArtSheetController>();
    // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use render
    // and sheet without a null check.
    ASSERT_NE(sheet, nullptr);
    render->RenderFrame();  // keeps a frame readable for the pixel checks
    // For looking at the sheet while the screenshot mode is not there.
    if (const char* out = std::getenv("DR_ART_SHEET_PNG")) {
      // The variable's value is the path to write to; when it is unset no file is written.
      EXPECT_TRUE(render->SaveScreenshot(out));
    }
  }

  // Builds the name with the controller's CarName, so the tests hold no second copy of the naming
  // scheme.
  engine::GameObject* Car(std::string_view tag, std::string_view paint) {
    return engine::GameObject::Find(scenes::ArtSheetController::CarName(tag, paint));
  }

  engine::LogCapture log;  // first, so it sees the engine's whole life
  engine::Engine engine;
  // Both pointers are borrowed from the engine above and must not be used after it is gone.
  engine::RenderSystem* render = nullptr;
  scenes::ArtSheetController* sheet = nullptr;
};

TEST_F(ArtSheetSceneTest, BuildsWithoutWarningsOrErrors) {
  // Also proves that lines were captured at all: on an empty log the loop below would pass without
  // checking anything.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Scene loaded: art_sheet"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
}

TEST_F(ArtSheetSceneTest, HoldsEveryCarInEveryPaint) {
  const auto managers = engine.FindObjectsOfType<TuningManager>();
  EXPECT_EQ(managers.size(), sheet->cars.size() * sheet->paints.size());
  // The product above would also hold for two empty lists, 0 == 0, so the real count is pinned
  // too. Adding a car or a paint means changing this number.
  EXPECT_EQ(managers.size(), 18u);
  std::set<std::string> names;
  for (auto* m : managers) names.insert(m->gameObject().name());
  for (const auto& tag : sheet->cars)
    for (const auto& paint : sheet->paints) {
      const std::string name = scenes::ArtSheetController::CarName(tag, paint.name);
      // Stops before the lookup below, whose result is dereferenced without a check of its own.
      ASSERT_TRUE(names.count(name)) << name;
      // Every primary panel (body, bumpers, skirts...) carries the paint; the cars stand still.
      engine::GameObject* car = Car(tag, paint.name);
      int primary = 0;
      for (auto* panel : car->GetComponentsInChildren<ColorableObject>()) {
        // Panels with another colour tag are not expected to carry the paint and are left out of
        // the count.
        if (panel->colorTag != VehicleTags::Tags::PrimaryColor) continue;
        ++primary;
        ASSERT_NE(panel->spriteRenderer(), nullptr) << name;
        const engine::Color c = panel->spriteRenderer()->color;
        EXPECT_NEAR(c.r, paint.color.r, 1e-4f) << name << " " << panel->gameObject().name();
        EXPECT_NEAR(c.g, paint.color.g, 1e-4f) << name << " " << panel->gameObject().name();
        EXPECT_NEAR(c.b, paint.color.b, 1e-4f) << name << " " << panel->gameObject().name();
      }
      // Without this a car with no primary panels would pass, since the loop would have compared
      // nothing.
      EXPECT_GE(primary, 3) << name;  // body and both bumpers at least
    }
}

TEST_F(ArtSheetSceneTest, CarsStandWhereTheyWerePut) {
  engine::GameObject* hatch = Car("hatch", "red");
  ASSERT_NE(hatch, nullptr);
  // A copy, so the frames that run next cannot change the value they are compared with.
  const engine::Vector3 before = hatch->transform().position();
  engine.RunFrames(30);
  const engine::Vector3 after = hatch->transform().position();
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.y, before.y);
}

TEST_F(ArtSheetSceneTest, ShowsTheCataloguedPictures) {
  auto manifest = engine.resources().LoadJson("art_manifest.json");
  ASSERT_TRUE(manifest);
  const auto& pictures = (*manifest)["pictures"];
  struct Expect {
    const char* category;
    // A minimum, not an exact count, so new pictures can be added freely while a category that
    // shrinks below it fails.
    std::size_t atLeast;
  };
  const Expect table[] = {{"wheel_rims", 7}, {"wheel_tires", 7}, {"decals", 1},       {"stickers", 1},
                          {"brushes", 1},    {"scenery", 1},     {"particles", 1},    {"ui_kit", 1},
                          {"icons_parts", 29}, {"icons_general", 1}, {"car_thumbnails", 7}, {"map_thumbnails", 1}};
  for (const Expect& e : table) {
    SCOPED_TRACE(e.category);
    // Must come before the lookup below: on a const JSON object, operator[] with a missing key is
    // undefined behaviour.
    ASSERT_TRUE(pictures.contains(e.category));
    const auto& list = pictures[e.category];
    EXPECT_GE(list.size(), e.atLeast);
    for (const auto& entry : list) {
      std::string path = entry["file"].get<std::string>();
      // The sheet's objects are named by the path without its extension, so "Sprites/none.png"
      // would be looked up as "Sprites/none". A path with no dot stays whole, as rfind then
      // returns npos.
      path = path.substr(0, path.rfind('.'));
      engine::GameObject* go = engine::GameObject::Find(path);
      ASSERT_NE(go, nullptr) << path;
      auto* r = go->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(r, nullptr) << path;
      EXPECT_NE(r->sprite, nullptr) << path;
    }
  }
}

TEST_F(ArtSheetSceneTest, CameraFramesEverything) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const engine::Bounds view = camera->viewBounds();
  const auto renderers = render->CollectRenderers();
  // Keeps the loop below from passing on an empty or half-built sheet.
  ASSERT_GT(renderers.size(), 400u);
  for (auto* r : renderers) {
    const engine::Bounds b = r->bounds();
    EXPECT_GE(b.min().x, view.min().x) << r->gameObject().name();
    EXPECT_LE(b.max().x, view.max().x) << r->gameObject().name();
    EXPECT_GE(b.min().y, view.min().y) << r->gameObject().name();
    EXPECT_LE(b.max().y, view.max().y) << r->gameObject().name();
  }
  // The renderer's own view of the same rule: the last drawn frame left nothing out.
  EXPECT_EQ(render->lastFrameStats().culled, 0);
}

// On-screen colours sampled over the middle of a car's body panel, where it is opaque: the
// shading overlay and the reflection may lighten or darken it, not change its hue.
struct Samples {
  // Counts only the points that were opaque and could be read, so it is the base for the share
  // that matched.
  int taken = 0;
  int matching = 0;
};

// Walks a grid of 8 by 7 points, 56 at most, given as fractions of the sprite. Each fraction picks
// a texture pixel, to test opacity, and a point on the panel, which goes through world and screen
// space to the drawn pixel. The loop limits lie just above 0.64 and 0.55 so that rounding in the
// float steps does not drop the last point. When the body, sprite or camera is missing the counts
// stay zero, which the caller's minimum turns into a failure.
template <class Match>
Samples SampleBody(engine::RenderSystem& render, engine::GameObject& car, Match match) {
  Samples s;
  engine::Transform* body = car.transform().Find("Body/body");
  if (!body) return s;
  auto* r = body->gameObject().GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::main();
  if (!r || !r->sprite || !camera) return s;
  const auto& texture = *r->sprite->texture();
  const engine::Rect texRect = r->sprite->rect();
  const engine::Rect local = r->sprite->localRect();
  // Away from the wheels (near the ends) and the glass (the top).
  for (float u = 0.36f; u <= 0.641f; u += 0.04f)
    for (float v = 0.25f; v <= 0.551f; v += 0.05f) {
      // The sprite may be a part of a larger texture, hence the offset: with x 10 and width 200, u
      // = 0.4 gives column 90.
      const int tx = static_cast<int>(texRect.x + u * texRect.width);
      const int ty = static_cast<int>(texRect.y + v * texRect.height);
      // Through a pixel that is not fully opaque the background would mix into the colour.
      if (texture.GetPixel32(tx, ty).a < 255) continue;
      const engine::Vector3 world =
          body->TransformPoint({local.x + u * local.width, local.y + v * local.height, 0.0f});
      const engine::Vector3 screen = camera->WorldToScreenPoint(world);
      auto pixel = render.ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
      if (!pixel) continue;
      ++s.taken;
      if (match(*pixel)) ++s.matching;
    }
  return s;
}

TEST_F(ArtSheetSceneTest, PaintedBodiesShowTheirPaintOnScreen) {
  struct Case {
    const char* paint;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*match)(const engine::Color&);
  };
  // The tests compare channels with each other, since shading changes brightness. Red at (0.6,
  // 0.1, 0.1) passes: 0.6 is above 0.35 and above 2.5 × 0.1 = 0.25. White instead needs every
  // channel above 0.55 and a spread under 0.12, so (0.80, 0.78, 0.74) passes with 0.06.
  const Case cases[] = {
      {"red", [](const engine::Color& c) { return c.r > 0.35f && c.r > 2.5f * c.g && c.r > 2.5f * c.b; }},
      {"blue", [](const engine::Color& c) { return c.b > 0.35f && c.b > 2.0f * c.r && c.b > 1.4f * c.g; }},
      {"white", [](const engine::Color& c) {
         return std::min({c.r, c.g, c.b}) > 0.55f && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.12f;
       }},
  };
  for (auto tag : {"hatch", "muscle", "super"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(tag) + " " + c.paint);
      engine::GameObject* car = Car(tag, c.paint);
      ASSERT_NE(car, nullptr);
      const Samples s = SampleBody(*render, *car, c.match);
      // With no samples the share below would read 0 >= 0 and pass.
      ASSERT_GE(s.taken, 10);
      // At least 80 percent must match, in whole numbers: of 56 samples 45 are enough (450 >= 448)
      // and 44 are not (440).
      EXPECT_GE(s.matching * 10, s.taken * 8) << s.matching << " of " << s.taken;
    }
}

// Broken descriptions of every kind: the sheet logs what it could not use and is still built.
TEST(ArtSheetSceneBadData, LogsAndBuildsTheRest) {
  const test::TempFolder tmp("art_sheet");
  const std::filesystem::path& root = tmp.path();
  std::filesystem::create_directories(root / "Sprites/Motorbike");
  std::filesystem::create_directories(root / "Sprites/Wheels");
  // The stream is a temporary, so the file is flushed and closed when the statement ends. It does
  // not create folders, which is why they are made first.
  auto write = [&](const char* path, const char* text) { std::ofstream(root / path) << text; };
  // Four different faults: a number as file name, an entry that is no object, a picture that does
  // not exist, and a category that is no list.
  write("art_manifest.json", R"({"pictures": {"wheel_rims": [{"file": 5}, "x", {"file": "Sprites/none.png"}], "decals": 3}})");
  write("Sprites/Motorbike/bike.json", R"({"panels": [{"file": "x.png", "order": "x"}, 4], "wheels": {"order": 7}})");
  write("Sprites/Wheels/wheels.json", R"({"tireRadius": "big"})");
  std::filesystem::create_directories(root / "Scenes");
  // The scene file itself is the real one, so only the data it leads to is broken.
  std::filesystem::copy_file(std::filesystem::path(DR_ASSETS_DIR) / "Scenes/art_sheet.json", root / "Scenes/art_sheet.json");

  // Outlives the engine's block below, so lines logged while the engine shuts down are captured
  // before the checks run.
  engine::LogCapture log;
  {
    engine::Engine engine;
    // Set before the game is set up and the scene loaded, so those loads look in the temporary
    // folder.
    engine.resources().SetRoot(root);
    engine::EngineSetup setup;
    setup.render = engine::CreateSoftwareBackend(320, 180);
    setup.store = engine::StoreChoice::InMemory;
    game::SetUpGame(engine, std::move(setup));
    scenes::RegisterSceneTypes();
    engine.scenes().LoadScene("art_sheet");
    engine.RunFrames(2);
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<TuningManager>().empty());  // no templates there
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Scene loaded: art_sheet"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bike.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a file name"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"decals\""));
  // The temporary folder has no car templates, so asking for one must be logged as an error too.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cars/hatch/Car"));
}
}  // namespace
