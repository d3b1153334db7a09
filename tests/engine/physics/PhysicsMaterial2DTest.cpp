// Friction materials: a collider's own copy leaves the shared asset and other colliders alone,
// and edits reach contacts that are already running.
#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

using PhysicsMaterial2DTest = PhysicsTest;

// Boxes sliding along the ground at 5 m/s; how far each gets depends on its friction only.
struct Slider {
  BoxCollider2D* box;
  float startX;
};

Slider MakeSlider(float x, std::shared_ptr<PhysicsMaterial2D> material) {
  auto* box = MakeBox({x, 0.5f}, {1, 1});
  box->SetSharedMaterial(std::move(material));
  box->attachedRigidbody()->SetVelocity({5, 0});
  return {box, x};
}

float Travelled(const Slider& s) { return s.box->transform().position().x - s.startX; }

TEST_F(PhysicsMaterial2DTest, AnOwnCopyLeavesTheSharedMaterialAndOtherCollidersUnchanged) {
  auto ground = MakeFlatGround(500);
  ground->material().SetFriction(1.0f);
  auto shared = std::make_shared<PhysicsMaterial2D>("Tyre", 0.3f, 0.0f);
  Slider a = MakeSlider(0, shared), b = MakeSlider(100, shared), c = MakeSlider(200, shared);
  Steps(5);  // contacts running

  PhysicsMaterial2D& own = a.box->material();
  own.SetFriction(0.9f);
  EXPECT_TRUE(a.box->hasOwnMaterial());
  EXPECT_NE(a.box->sharedMaterial(), shared);
  EXPECT_EQ(&*a.box->sharedMaterial(), &own);
  EXPECT_EQ(own.name(), "Tyre (Instance)");
  EXPECT_FLOAT_EQ(shared->friction(), 0.3f);
  EXPECT_FLOAT_EQ(b.box->friction(), 0.3f);
  EXPECT_FLOAT_EQ(a.box->friction(), 0.9f);
  // A second call keeps the same copy.
  EXPECT_EQ(&a.box->material(), &own);

  Steps(100);
  // Friction decelerates at mu g: the copy's box stops sooner; the others stay identical.
  EXPECT_LT(Travelled(a), Travelled(b) - 0.5f);
  EXPECT_NEAR(Travelled(b), Travelled(c), 1e-4f);
  const float mixed = std::sqrt(0.3f * 1.0f);
  EXPECT_NEAR(Travelled(b), 25.0f / (2 * mixed * 9.81f), 0.15f);  // v² / (2 mu g)
}

TEST_F(PhysicsMaterial2DTest, EditingTheSharedAssetReachesEveryColliderUsingIt) {
  MakeFlatGround(500);
  auto shared = std::make_shared<PhysicsMaterial2D>("Ice", 0.0f, 0.0f);
  Slider a = MakeSlider(0, shared), b = MakeSlider(100, shared);
  Steps(50);
  EXPECT_NEAR(a.box->attachedRigidbody()->velocity().x, 5.0f, 1e-3f);  // frictionless so far
  shared->SetFriction(1.0f);
  Steps(50);
  EXPECT_LT(a.box->attachedRigidbody()->velocity().x, 1.0f);
  EXPECT_NEAR(Travelled(a), Travelled(b), 1e-4f);
}

TEST_F(PhysicsMaterial2DTest, BouncinessMakesABallBounce) {
  MakeFlatGround();
  auto* dull = MakeBall({0, 3}, 0.5f);
  auto* bouncy = MakeBall({5, 3}, 0.5f);
  bouncy->material().SetBounciness(0.9f);
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    if (i > 40) highest = std::max(highest, bouncy->transform().position().y);
  }
  EXPECT_GT(highest, 1.5f);
  EXPECT_NEAR(dull->transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsMaterial2D, RefusesNegativeValuesAndStampsEveryEdit) {
  PhysicsMaterial2D m("M", 0.5f, 0.1f);
  const auto v0 = m.version();
  LogCapture log;
  m.SetFriction(-1);
  EXPECT_FLOAT_EQ(m.friction(), 0.5f);
  EXPECT_EQ(m.version(), v0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "friction"));
  m.SetFriction(0.7f);
  EXPECT_NE(m.version(), v0);
  auto copy = m.Clone();
  EXPECT_NE(copy->version(), m.version());
  EXPECT_FLOAT_EQ(copy->friction(), 0.7f);
  EXPECT_FLOAT_EQ(copy->bounciness(), 0.1f);
}

}  // namespace
}  // namespace physics_test
