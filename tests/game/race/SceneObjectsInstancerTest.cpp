// Scenery placing: the seeded sequence whatever else draws, gaps and spacing along the map, at
// most one object per kind per frame, and objects dropped onto the ground (or the miss point).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "race/SceneObjectsInstancer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneObjectsInstancerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cameraObject = engine::GameObject::Create("camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
  }

  // A template that records each of its copies.
  std::shared_ptr<engine::ObjectTemplate> Kind(std::vector<engine::GameObject*>& placed) {
    return std::make_shared<engine::ObjectTemplate>("kind", [&placed](engine::GameObject& root) {
      placed.push_back(&root);
    });
  }

  SceneObjectsInstancer* MakeInstancer() {
    auto* s = engine::GameObject::Create("scenery")->AddComponent<SceneObjectsInstancer>();
    s->objects.push_back({Kind(random)});
    s->specialObjects.push_back({Kind(specialA)});
    s->specialObjects.push_back({Kind(specialB)});
    return s;
  }

  engine::Engine engine;
  engine::GameObject* cameraObject = nullptr;
  std::vector<engine::GameObject*> random, specialA, specialB;
};

TEST_F(SceneObjectsInstancerTest, TheSameSeedGivesTheSameDrawsWhateverElseDrawsInBetween) {
  auto* quiet = MakeInstancer();
  quiet->currentRandomSeed = 5;
  std::vector<float> expected;
  for (int i = 0; i < 6; ++i) expected.push_back(quiet->RandomRange(0.0f, 100.0f));

  auto* busy = MakeInstancer();
  busy->currentRandomSeed = 5;
  engine::Random::InitState(1234);
  for (int i = 0; i < 6; ++i) {
    for (int k = 0; k < i + 1; ++k) (void)engine::Random::Range(0.0f, 1.0f);
    const engine::Random::State before = engine::Random::state();
    EXPECT_FLOAT_EQ(busy->RandomRange(0.0f, 100.0f), expected[static_cast<std::size_t>(i)]) << i;
    // The game's own sequence goes on as if nothing had drawn.
    EXPECT_EQ(engine::Random::state(), before) << i;
  }
  // The draws really are a sequence, not one value again and again.
  EXPECT_NE(expected[0], expected[1]);
}

TEST_F(SceneObjectsInstancerTest, GapsShrinkAndSpecialSpacingGrowsAlongTheMap) {
  struct Case {
    float cameraX;
    float gapScale;    // distanceDecreaseCurve at the map fraction
    float spaceScale;  // 1 + spaceIncreaseCurve at the map fraction
  };
  auto* s = MakeInstancer();
  s->player = cameraObject;  // before the set-up has found it
  s->currentRandomSeed = 40;
  s->UpdateNextDistance();
  const float atStart = s->nextDistance;
  EXPECT_GE(atStart, 10.0f);
  EXPECT_LE(atStart, 30.0f);
  for (Case c : {Case{0.0f, 1.0f, 1.1f}, Case{2500.0f, 0.6f, 1.55f}, Case{5000.0f, 0.2f, 2.0f},
                 Case{9000.0f, 0.2f, 2.0f}}) {
    cameraObject->transform().SetPosition({c.cameraX, 0.0f, -10.0f});
    s->currentRandomSeed = 40;  // the same draw, scaled to this part of the map
    s->UpdateNextDistance();
    EXPECT_NEAR(s->nextDistance, atStart * c.gapScale, 1e-3f) << c.cameraX;
    auto& special = s->specialObjects[0];
    special.nextPosition = 0.0f;
    s->UpdateSpecialObjNextPos(special);
    EXPECT_NEAR(special.nextPosition, 30.0f * c.spaceScale, 1e-3f) << c.cameraX;
  }
}

TEST_F(SceneObjectsInstancerTest, AtMostOneObjectPerKindPerFrameWhenTheCameraJumpsAhead) {
  auto* ground = engine::GameObject::Create("ground")->AddComponent<engine::EdgeCollider2D>();
  ground->SetPoints({{-100.0f, 3.0f}, {5000.0f, 3.0f}});
  MakeInstancer();
  engine.Frame(kFrame);  // set-up at x = 0
  const std::size_t r0 = random.size(), a0 = specialA.size(), b0 = specialB.size();
  cameraObject->transform().SetPosition({1000.0f, 0.0f, -10.0f});
  for (int frame = 1; frame <= 3; ++frame) {
    engine.Frame(kFrame);
    EXPECT_EQ(random.size(), r0 + frame);
    EXPECT_EQ(specialA.size(), a0 + frame);
    EXPECT_EQ(specialB.size(), b0 + frame);
  }
  for (auto* p : random) EXPECT_FLOAT_EQ(p->transform().position().y, 3.0f);  // dropped onto the ground
}

TEST_F(SceneObjectsInstancerTest, ARayThatHitsNothingStillPlacesAtTheMissPoint) {
  MakeInstancer();
  engine.RunFrames(5, kFrame);
  ASSERT_FALSE(random.empty());
  for (auto* p : random) EXPECT_EQ(p->transform().position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
}

TEST_F(SceneObjectsInstancerTest, WithNoKindsNothingIsPlacedAndZeroWeightsChooseTheFirst) {
  auto* none = engine::GameObject::Create("none")->AddComponent<SceneObjectsInstancer>();
  std::vector<engine::GameObject*> first, second;
  auto* zero = engine::GameObject::Create("zero")->AddComponent<SceneObjectsInstancer>();
  zero->objects.push_back({Kind(first), engine::AnimationCurve::Flat({{0.0f, 0.0f}})});
  zero->objects.push_back({Kind(second), engine::AnimationCurve::Flat({{0.0f, 0.0f}})});
  engine.RunFrames(5, kFrame);
  EXPECT_TRUE(none->objects.empty());
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(second.empty());
}

}  // namespace
