// Raycasts: hits and misses, layer masks, every hit in order, triggers, and bad arguments.
#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, AHitGivesPointNormalDistanceAndColliderAMissReadsAsNothing) {
  auto* ground = MakeFlatGround();
  auto* ball = MakeBall({4, 3}, 0.5f);

  RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -2}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.x, 0, 1e-5f);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.5f, 1e-5f);

  RaycastHit2D onBall = Physics2D::Raycast({0, 3}, {1, 0});
  ASSERT_TRUE(onBall);
  EXPECT_EQ(onBall.collider, ball);
  EXPECT_EQ(onBall.rigidbody, ball->attachedRigidbody());
  EXPECT_NEAR(onBall.point.x, 3.5f, 1e-4f);
  EXPECT_NEAR(onBall.normal.x, -1, 1e-4f);
  EXPECT_NEAR(onBall.distance, 3.5f, 1e-4f);

  struct Miss {
    const char* why;
    Vector2 origin, direction;
    float distance;
  } misses[] = {
      {"too short", {0, 10}, {0, -1}, 5},
      {"pointing away", {0, 10}, {0, 1}, Mathf::Infinity},
      {"zero direction", {0, 10}, {0, 0}, 20},
      {"negative distance", {0, 10}, {0, -1}, -20},
      {"not a number", {std::nanf(""), 10}, {0, -1}, 20},
  };
  for (const auto& m : misses) {
    RaycastHit2D r = Physics2D::Raycast(m.origin, m.direction, m.distance);
    EXPECT_FALSE(r) << m.why;
    EXPECT_EQ(r.point, Vector2(0, 0)) << m.why;
    EXPECT_EQ(r.collider, nullptr) << m.why;
    EXPECT_EQ(r.distance, 0.0f) << m.why;
  }
}

TEST_F(RaycastTest, LayerMasksChooseWhatIsHitAndRaycastAllListsEveryColliderNearestFirst) {
  Layers::Define(8, "Floor");
  auto* ground = MakeFlatGround();
  ground->gameObject().SetLayer(8);
  auto* upper = MakeBox({0, 5}, {2, 1});
  auto* lower = MakeBox({0, 2}, {2, 1});
  const int floorMask = Layers::GetMask({"Floor"});

  RaycastHit2D floorOnly = Physics2D::Raycast({0, 10}, {0, -1}, 100, floorMask);
  ASSERT_TRUE(floorOnly);
  EXPECT_EQ(floorOnly.collider, ground);
  EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}).collider, upper);

  auto all = Physics2D::RaycastAll({0, 10}, {0, -1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider, upper);
  EXPECT_EQ(all[1].collider, lower);
  EXPECT_EQ(all[2].collider, ground);
  EXPECT_LT(all[0].distance, all[1].distance);

  // "Ignore Raycast" is left out by default.
  upper->gameObject().SetLayer(2);
  EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}).collider, lower);
  EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}, 100, Physics2D::AllLayers).collider, upper);
}

TEST_F(RaycastTest, TriggersAreHitUnlessQueriesLeaveThemOut) {
  MakeFlatGround();
  auto* zone = GameObject::Create("Zone")->AddComponent<BoxCollider2D>();
  zone->transform().SetPosition({0, 3, 0});
  zone->SetIsTrigger(true);
  EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}).collider, zone);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics2D::queriesHitTriggers());
  EXPECT_NE(Physics2D::Raycast({0, 10}, {0, -1}).collider, zone);
}

TEST_F(RaycastTest, AnInfiniteRayReachesFarAndAChainIsHitFromBelowToo) {
  MakeGround({{-5000, 0}, {5000, 0}});
  RaycastHit2D far = Physics2D::Raycast({0, 3000}, {0, -1});
  ASSERT_TRUE(far);
  EXPECT_NEAR(far.distance, 3000, 0.01f);
  RaycastHit2D below = Physics2D::Raycast({10, -2}, {0, 1}, 10);
  ASSERT_TRUE(below);
  EXPECT_NEAR(below.normal.y, -1, 1e-5f);  // facing the ray
}

}  // namespace
}  // namespace physics_test
