// Raycasts: hits and misses, layer masks, every hit in order, triggers, and bad arguments.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

using RaycastTest = PhysicsTest;

// Nothing is stepped before the casts, so the queries must see colliders as soon as they are made
// and the ball is still at its starting height.
TEST_F(RaycastTest, AHitGivesPointNormalDistanceAndColliderAMissReadsAsNothing) {
  auto* ground = MakeFlatGround();
  auto* ball = MakeBall({4, 3}, 0.5f);

  // The direction has length 2 on purpose. It gives only the way to go, while the third argument
  // is the length in world units: the ground is met after 10 of 20 units, so the distance reads 10
  // and the fraction 0.5. A ray that scaled by the direction's length would report other numbers.
  RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -2}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.x, 0, 1e-5f);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.5f, 1e-5f);

  // Level with the ball's centre at x = 4, so the near side of the 0.5 radius is met at 3.5 with
  // the normal pointing straight back along the ray.
  RaycastHit2D onBall = Physics2D::Raycast({0, 3}, {1, 0});
  ASSERT_TRUE(onBall);
  EXPECT_EQ(onBall.collider, ball);
  EXPECT_EQ(onBall.rigidbody, ball->attachedRigidbody());
  EXPECT_NEAR(onBall.point.x, 3.5f, 1e-4f);
  EXPECT_NEAR(onBall.normal.x, -1, 1e-4f);
  EXPECT_NEAR(onBall.distance, 3.5f, 1e-4f);

  // The ground lies 10 below every valid origin here, so each row misses for its own reason: the
  // first ray ends after 5 units, the second leads upwards, and the rest are arguments that must
  // give a miss rather than be repaired, such as a negative length taken as a cast the other way.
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
    // A caller may read the fields without testing the hit first, so a miss has to leave them all
    // at zero or null and not at the ray's end point.
    EXPECT_EQ(r.point, Vector2(0, 0)) << m.why;
    EXPECT_EQ(r.collider, nullptr) << m.why;
    EXPECT_EQ(r.distance, 0.0f) << m.why;
  }
}

TEST_F(RaycastTest, LayerMasksChooseWhatIsHitAndRaycastAllListsEveryColliderNearestFirst) {
  Layers::Define(8, "Floor");
  auto* ground = MakeFlatGround();
  ground->gameObject().SetLayer(8);
  // The boxes are 1 high, so from y = 10 their tops are 4.5 and 7.5 away and the ground 10, which
  // fixes the order expected from RaycastAll. No step runs, so they have not begun to fall.
  auto* upper = MakeBox({0, 5}, {2, 1});
  auto* lower = MakeBox({0, 2}, {2, 1});
  const int floorMask = Layers::GetMask({"Floor"});

  // The mask is the fourth argument, so a length has to be given with it. Both boxes stand in the
  // ray's way and are skipped because their layer is not in the mask.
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
  // The layer change counts for the very next query, without a step between. Passing AllLayers
  // brings the upper box back, which shows that only the default mask hid it.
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
  // The same ray as before with just the setting changed, so a different answer can come from
  // nothing else.
  EXPECT_NE(Physics2D::Raycast({0, 10}, {0, -1}).collider, zone);
}

TEST_F(RaycastTest, AnInfiniteRayReachesFarAndAChainIsHitFromBelowToo) {
  MakeGround({{-5000, 0}, {5000, 0}});
  RaycastHit2D far = Physics2D::Raycast({0, 3000}, {0, -1});
  ASSERT_TRUE(far);
  EXPECT_NEAR(far.distance, 3000, 0.01f);
  // The chain is solid from above only for bodies; a ray coming from underneath still hits it, and
  // the normal is turned to face the ray.
  RaycastHit2D below = Physics2D::Raycast({10, -2}, {0, 1}, 10);
  ASSERT_TRUE(below);
  EXPECT_NEAR(below.normal.y, -1, 1e-5f);  // facing the ray
}

TEST_F(RaycastTest, AnAreaFindsTheCollidersWhoseShapesOverlapItNotJustTheirBoundingBoxes) {
  Layers::Define(8, "Floor");
  auto* ground = MakeFlatGround();
  ground->gameObject().SetLayer(8);
  auto* ball = MakeBall({4, 3}, 0.5f);
  auto* zoneObject = GameObject::Create("Zone");
  zoneObject->transform().SetPosition({0, 3, 0});  // placed first: a collider without a body stays where it is made
  auto* zone = zoneObject->AddComponent<BoxCollider2D>();
  zone->SetIsTrigger(true);
  const int floorMask = Layers::GetMask({"Floor"});
  const float nan = std::nanf("");

  // In the first row the ball's bounding box starts at (3.5, 2.5), so the area lies inside that
  // box. Its corner nearest the centre (4, 3) is (3.62, 2.62), about 0.54 away and so outside the
  // 0.5 radius: a test on bounding boxes alone would wrongly list the ball.
  struct Case {
    const char* what;
    Vector2 a, b;
    int mask;
    std::vector<Collider2D*> expected;
  } cases[] = {
      {"the ball's bounding box corner, off the circle", {3.55f, 2.55f}, {3.62f, 2.62f}, Physics2D::AllLayers, {}},
      {"the ball's middle", {3.9f, 2.9f}, {4.1f, 3.1f}, Physics2D::AllLayers, {ball}},
      {"corners given top right first", {5, 4}, {-1, -1}, Physics2D::AllLayers, {ground, ball, zone}},
      {"the floor's layer only", {5, 4}, {-1, -1}, floorMask, {ground}},
      {"a zero-sized box on the trigger", {0.2f, 3.2f}, {0.2f, 3.2f}, Physics2D::AllLayers, {zone}},
      {"not a number", {nan, 0}, {5, 4}, Physics2D::AllLayers, {}},
  };
  // The test asks which colliders are found, not in what order, so both lists are sorted by
  // address before they are compared.
  auto sorted = [](std::vector<Collider2D*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (const Case& c : cases)
    EXPECT_EQ(sorted(Physics2D::OverlapAreaAll(c.a, c.b, c.mask)), sorted(c.expected)) << c.what;

  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(sorted(Physics2D::OverlapAreaAll({5, 4}, {-1, -1})), sorted({ground, ball})) << "triggers left out";
}

}  // namespace
}  // namespace physics_test
