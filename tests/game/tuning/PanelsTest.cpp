// Colourable and paintable panels, and the reflections controller of the race scene.
#include <gtest/gtest.h>

#include <cmath>

#include "TuningFixture.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "tuning/ReflectionsController.h"

namespace {

using engine::Color;

// Checks which colour a panel's renderer shows after SetColor, and which reflection matrix reaches
// a car's renderers. The panel tests build panels under one root object, drive them directly and
// read back the renderer's colour or property block. The reflection tests that name a scene load
// it before spawning the car, because whether the car keeps its controller depends on the active
// scene. The matrices are likewise read from each renderer's property block.
class PanelsTest : public TuningFixture {
 protected:
  void SetUp() override {
    TuningFixture::SetUp();
    root = engine::GameObject::Create("panels");
  }
  engine::GameObject* root = nullptr;
};

// One row of the alpha rule: `given` goes into SetColor and `shown` is the alpha expected on the
// renderer. The limits are stored as typed, so minAlpha may be the larger one.
struct AlphaCase {
  const char* name;
  bool acceptAlpha;
  float minAlpha;
  float maxAlpha;
  float given;
  float shown;
};

class ColorableAlphaTest : public PanelsTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(ColorableAlphaTest, ShowsTheColourWithItsAlphaRule) {
  const AlphaCase& c = GetParam();
  // The limits are set in the callback, not on the returned panel, because a swapped pair is put
  // in order when the panel wakes.
  auto* panel = AddPanel<ColorableObject>(*root, "panel", Tags::Glasses, [&](ColorableObject& p) {
    p.acceptAlpha = c.acceptAlpha;
    p.minAlpha = c.minAlpha;
    p.maxAlpha = c.maxAlpha;
  });
  panel->SetColor({0.2f, 0.4f, 0.6f, c.given});
  const Color shown = panel->spriteRenderer()->color;
  EXPECT_FLOAT_EQ(shown.r, 0.2f);
  EXPECT_FLOAT_EQ(shown.g, 0.4f);
  EXPECT_FLOAT_EQ(shown.b, 0.6f);
  EXPECT_FLOAT_EQ(shown.a, c.shown);
  // Must hold for the swapped rows too, where 0.8 and 0.2 went in.
  EXPECT_LE(panel->minAlpha, panel->maxAlpha);
}

// Without acceptAlpha the result is 1 whatever the limits say. With it the alpha is clamped to the
// ordered range: 0.8 and 0.2 become 0.2 to 0.8, so 0.95 shows as 0.8 and 0.05 as 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorableAlphaTest,
    ::testing::Values(AlphaCase{"NoAlphaIsOpaque", false, 0.1f, 0.9f, 0.3f, 1.0f},
                      AlphaCase{"NoAlphaIgnoresTransparent", false, 0.1f, 0.9f, 0.0f, 1.0f},
                      AlphaCase{"InsideTheRange", true, 0.1f, 0.9f, 0.3f, 0.3f},
                      AlphaCase{"AboveTheRange", true, 0.1f, 0.9f, 0.95f, 0.9f},
                      AlphaCase{"BelowTheRange", true, 0.1f, 0.9f, 0.0f, 0.1f},
                      AlphaCase{"SwappedRangeInside", true, 0.8f, 0.2f, 0.5f, 0.5f},
                      AlphaCase{"SwappedRangeAbove", true, 0.8f, 0.2f, 0.95f, 0.8f},
                      AlphaCase{"SwappedRangeBelow", true, 0.8f, 0.2f, 0.05f, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// No colour is set here, so the limits have to be ordered by waking alone and not by a later
// SetColor.
TEST_F(PanelsTest, ASwappedRangeIsPutInOrderWhenThePanelWakes) {
  auto* panel = AddPanel<ColorableObject>(*root, "panel", Tags::Glasses, [](ColorableObject& p) {
    p.minAlpha = 0.8f;
    p.maxAlpha = 0.2f;
  });
  EXPECT_FLOAT_EQ(panel->minAlpha, 0.2f);
  EXPECT_FLOAT_EQ(panel->maxAlpha, 0.8f);
}

TEST_F(PanelsTest, APaintedPanelRemembersNewColoursWithoutShowingThem) {
  auto* panel = AddPaintable(*root, "body", Tags::PrimaryColor, Tags::Body);
  panel->SetColor({0.9f, 0.1f, 0.1f, 1.0f});
  panel->SetPaintedTexture(true);
  // White is the neutral tint: any other renderer colour would multiply into the painted texture.
  EXPECT_EQ(panel->spriteRenderer()->color, Color::white());

  // Alpha 0.3 on a panel that does not accept alpha: the stored colour comes back unclamped.
  const Color next{0.1f, 0.5f, 0.2f, 0.3f};
  panel->SetColor(next);
  EXPECT_EQ(panel->spriteRenderer()->color, Color::white());
  EXPECT_EQ(panel->color(), next);
  EXPECT_TRUE(panel->paintedTexture());

  // Leaving the painted state shows the remembered colour just as it was stored, alpha 0.3
  // included; the plain panel's rule comes back only with the next SetColor.
  panel->SetPaintedTexture(false);
  EXPECT_EQ(panel->spriteRenderer()->color, next);
  EXPECT_FALSE(panel->paintedTexture());

  // Unpainted, it follows the plain panel's rule again.
  panel->SetColor({0.3f, 0.3f, 0.3f, 0.3f});
  EXPECT_EQ(panel->spriteRenderer()->color, Color(0.3f, 0.3f, 0.3f, 1.0f));
}

TEST_F(PanelsTest, SetTextureTouchesOnlyItsOwnRenderersPaintProperty) {
  auto shared = std::make_shared<engine::Material>("Cars/Panel");
  auto* a = AddPaintable(*root, "a", Tags::PrimaryColor, Tags::Body);
  auto* b = AddPaintable(*root, "b", Tags::PrimaryColor, Tags::Trunk);
  a->spriteRenderer()->sharedMaterial = shared;
  b->spriteRenderer()->sharedMaterial = shared;

  // The block already holds two other properties, so a SetTexture that built a fresh block instead
  // of adding to the existing one would lose them.
  engine::MaterialPropertyBlock before;
  before.SetFloat("_Shine", 0.5f);
  before.SetMatrix(ReflectionsController::kMatrixProperty, engine::Matrix4x4::Scale({2, 2, 2}));
  a->spriteRenderer()->SetPropertyBlock(before);

  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  a->SetTexture(texture);

  const engine::MaterialPropertyBlock& block = a->spriteRenderer()->propertyBlock();
  EXPECT_EQ(block.GetTexture(PaintableObject::kPaintTexProperty), texture);
  EXPECT_FLOAT_EQ(block.GetFloat("_Shine"), 0.5f);
  EXPECT_EQ(block.GetMatrix(ReflectionsController::kMatrixProperty), engine::Matrix4x4::Scale({2, 2, 2}));
  EXPECT_EQ(a->texture(), texture);

  // Both panels share one material, so a texture written to the material instead of a's own block
  // would show up on b.
  EXPECT_FALSE(b->spriteRenderer()->HasPropertyBlock());
  EXPECT_EQ(b->texture(), nullptr);
  EXPECT_FALSE(shared->HasProperty(PaintableObject::kPaintTexProperty));
  EXPECT_FALSE(b->spriteRenderer()->material().HasProperty(PaintableObject::kPaintTexProperty));
}

// --- reflections ---------------------------------------------------------------------------------

class ReflectionsOutsideTheRaceTest : public TuningFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReflectionsOutsideTheRaceTest, TheControllerRemovesItselfAndSetsNothing) {
  // The scene's builder is empty, so the car spawned below is the only content the test adds to
  // it.
  engine::SceneManager::Register(GetParam(), [](engine::Scene&) {});
  engine.scenes().LoadScene(GetParam());
  ASSERT_EQ(engine.scenes().activeSceneName(), GetParam());
  TuningManager* car = SpawnCar("hatch", {10, 0, 0});
  ASSERT_NE(car, nullptr);
  // The frames come before the look, so that a removal which takes effect during a frame is
  // finished.
  Frames(2);
  EXPECT_EQ(car->GetComponent<ReflectionsController>(), nullptr);
  auto renderers = car->GetComponentsInChildren<engine::Renderer>(true);
  // Without this the loop below would pass on a car with no renderers at all.
  ASSERT_FALSE(renderers.empty());
  for (engine::Renderer* r : renderers)
    EXPECT_FALSE(r->propertyBlock().HasProperty(ReflectionsController::kMatrixProperty)) << r->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReflectionsOutsideTheRaceTest, ::testing::Values("scene_tuning", "Scene_01", "scene_010"));

// Loads no scene and runs no frame of its own, so the controller must already be absent when
// SpawnCar returns.
TEST_F(TuningFixture, TheStartSceneIsNotTheRace) {
  TuningManager* car = SpawnCar("hatch", {10, 0, 0});
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<ReflectionsController>(), nullptr);
  for (engine::Renderer* r : car->GetComponentsInChildren<engine::Renderer>(true))
    EXPECT_FALSE(r->propertyBlock().HasProperty(ReflectionsController::kMatrixProperty));
}

// The reflection's turn about the vertical axis, in degrees, read back from the matrix.
double TurnDegrees(const engine::Matrix4x4& m) {
  // For a turn by t about the vertical axis the two cells hold sin t and cos t, so atan2 gives t
  // back with its sign. The result lies between -180 and 180, so at 3.6 degrees a unit it can only
  // be compared with positions less than 50 units from zero.
  return std::atan2(static_cast<double>(m(0, 2)), static_cast<double>(m(0, 0))) * 180.0 / 3.14159265358979;
}

TEST_F(TuningFixture, InTheRaceEveryRendererTurnsByMinus3Point6DegreesPerUnit) {
  // Needed for the matrices to be set at all: the same race without a render system leaves every
  // block without one, as the last test here checks.
  engine::RenderSystem::Install(engine, std::make_unique<engine::NullRenderBackend>(320, 200));
  engine::SceneManager::Register(ReflectionsController::kRaceScene, [](engine::Scene&) {});
  engine.scenes().LoadScene(ReflectionsController::kRaceScene);
  TuningManager* car = SpawnCar("hatch", {10, 0, 0});
  ASSERT_NE(car, nullptr);
  auto* controller = car->GetComponent<ReflectionsController>();
  ASSERT_NE(controller, nullptr);
  // A part fitted after the start brings renderers of its own; they turn from the next frame.
  car->SetCustomPart(3 + 3, 1);
  Frames(1);

  // The expected turn is worked out from the position read back, not from the 10 passed in, so a
  // slight shift of the car during the frame does not spoil the comparison.
  const double x = car->transform().position().x;
  ASSERT_NEAR(x, 10.0, 0.05);
  auto renderers = car->GetComponentsInChildren<engine::Renderer>();
  // The list is fetched after the part was fitted, so equal sizes show that the controller has
  // taken in the new part's renderers.
  EXPECT_EQ(controller->renderers.size(), renderers.size());
  ASSERT_GT(renderers.size(), 20u);
  for (engine::Renderer* r : renderers) {
    const engine::Matrix4x4* m = r->propertyBlock().FindMatrix(ReflectionsController::kMatrixProperty);
    ASSERT_NE(m, nullptr) << r->gameObject().name();
    // At x = 10 the turn is -36 degrees.
    EXPECT_NEAR(TurnDegrees(*m), -3.6 * x, 1e-3) << r->gameObject().name();
    EXPECT_NEAR((*m)(1, 1), 1.0f, 1e-6);   // about the vertical axis only
    EXPECT_NEAR((*m)(0, 3), 0.0f, 1e-6);   // no translation
    EXPECT_NEAR((*m)(0, 0) * (*m)(0, 0) + (*m)(0, 2) * (*m)(0, 2), 1.0f, 1e-5);  // no scale
  }
}

TEST_F(TuningFixture, InARaceThatIsNotDrawnNothingTurns) {
  engine::SceneManager::Register(ReflectionsController::kRaceScene, [](engine::Scene&) {});
  engine.scenes().LoadScene(ReflectionsController::kRaceScene);
  TuningManager* car = SpawnCar("hatch", {10, 0, 0});
  ASSERT_NE(car, nullptr);
  Frames(2);
  // The controller is present here, so the missing matrices are due to nothing being drawn and not
  // to the controller having removed itself.
  ASSERT_NE(car->GetComponent<ReflectionsController>(), nullptr);
  for (engine::Renderer* r : car->GetComponentsInChildren<engine::Renderer>())
    EXPECT_FALSE(r->propertyBlock().HasProperty(ReflectionsController::kMatrixProperty)) << r->gameObject().name();
}

}  // namespace
