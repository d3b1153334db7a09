// The layer collision matrix: the two vehicle layers pass through each other but both land on
// the ground; bad layers are refused.
#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

class LayerCollisionTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Layers::Define(9, "Vehicle 0");
    Layers::Define(10, "Vehicle 1");
  }
};

TEST_F(LayerCollisionTest, VehicleLayersPassThroughEachOtherButLandOnTheGround) {
  const int v0 = Layers::NameToLayer("Vehicle 0"), v1 = Layers::NameToLayer("Vehicle 1");
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(v0, v1));
  Physics2D::IgnoreLayerCollision(v0, v1);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(v1, v0));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(v0, 0));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(v0) & (1 << v1), 0);

  MakeFlatGround();
  // Two cars dropped onto the same spot, one above the other, and a lone car for comparison.
  TestCar a = MakeCar({0, 1.0f}, v0, "A");
  TestCar b = MakeCar({0, 2.5f}, v1, "B");
  TestCar alone = MakeCar({20, 1.0f}, 0, "Alone");
  Steps(150);
  // B fell through A: both stand on the ground at the lone car's height.
  EXPECT_NEAR(a.body->position().y, alone.body->position().y, 0.01f);
  EXPECT_NEAR(b.body->position().y, alone.body->position().y, 0.01f);
  EXPECT_NEAR(b.body->position().x, a.body->position().x, 0.05f);
  EXPECT_TRUE(a.tyres[0]->IsTouchingAnything());
  EXPECT_TRUE(b.tyres[0]->IsTouchingAnything());

  // Turned back on, contacts between the layers return.
  Physics2D::IgnoreLayerCollision(v0, v1, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(v0, v1));
}

TEST_F(LayerCollisionTest, ALayerChangedAtRunTimeTakesEffectAtTheNextStep) {
  const int v0 = Layers::NameToLayer("Vehicle 0"), v1 = Layers::NameToLayer("Vehicle 1");
  Physics2D::IgnoreLayerCollision(v0, v1);
  MakeFlatGround();
  auto* low = MakeBox({0, 0.5f}, {1, 1});
  auto* high = MakeBox({0, 1.6f}, {1, 1});
  low->gameObject().SetLayer(v0);
  high->gameObject().SetLayer(v0);
  Steps(50);
  EXPECT_GT(high->transform().position().y, 1.3f);  // stacked
  high->gameObject().SetLayer(v1);
  Steps(50);
  EXPECT_NEAR(high->transform().position().y, 0.5f, 0.02f);  // fell through onto the ground
}

TEST_F(LayerCollisionTest, LayersOutOfRangeAreRefused) {
  LogCapture log;
  Physics2D::IgnoreLayerCollision(Layers::NameToLayer("No Such Layer"), 0);
  Physics2D::IgnoreLayerCollision(3, 32);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 0));
}

}  // namespace
}  // namespace physics_test
