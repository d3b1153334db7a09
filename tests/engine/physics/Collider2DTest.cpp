// Colliders: scale, the ground chain's solid side, concave polygons, lone colliders, colliders on
// child objects, contact queries and bad designer data.
#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"

namespace physics_test {
namespace {

using Collider2DTest = PhysicsTest;

// With a scale of 2 by 3 the larger factor counts, so a radius of 0.5 acts as 0.5 * 3 = 1.5 and
// the ball comes to rest with its centre that far above the ground. The radius property must keep
// returning the unscaled value.
TEST_F(Collider2DTest, CircleRadiusStaysRawWhileTheShapeUsesTheLargerScale) {
  MakeFlatGround();
  auto* ball = MakeBall({0, 3}, 0.5f);
  ball->transform().SetLocalScale({2, 3, 1});
  Steps(150);
  EXPECT_FLOAT_EQ(ball->radius(), 0.5f);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.02f);
  // A scale change at run time reshapes it.
  ball->transform().SetLocalScale({1, 1, 1});
  // Back at scale 1 the ball hangs in the air at 1.5 and needs these steps to fall until its
  // centre is at 0.5.
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Collider2DTest, AGroundChainListedLeftToRightHoldsFromAboveOnly) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    bool holdsFromAbove;
  } cases[] = {
      {"left to right", {{-20, 0}, {0, 0}, {20, 0}}, true},
      {"right to left", {{20, 0}, {0, 0}, {-20, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case, so the ground and balls of one cannot affect the other.
    Engine local;
    auto* ground = MakeGround(c.points);
    auto* dropped = MakeBall({1, 2}, 0.5f);
    // Starts below the ground and well to the side of the dropped ball, so the two never meet.
    // Without gravity it keeps its upward speed unless the chain stops it.
    auto* rising = MakeBall({-5, -2}, 0.5f);
    rising->attachedRigidbody()->SetGravityScale(0);
    rising->attachedRigidbody()->SetVelocity({0, 5});
    local.RunFrames(100, kStep);
    const float y = dropped->transform().position().y;
    if (c.holdsFromAbove) {
      EXPECT_NEAR(y, 0.5f, 0.02f);
      EXPECT_TRUE(dropped->IsTouching(*ground));
      EXPECT_GT(rising->transform().position().y, 2.0f);  // came up through it
      // Cast at x = 3, clear of both balls, so the hit is the ground itself and its normal shows
      // which side is solid.
      RaycastHit2D hit = Physics2D::Raycast({3, 5}, {0, -1});
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    } else {
      // The order of the points decides the solid side: reversed, the same line lets the ball drop
      // through and stops the one coming from below.
      EXPECT_LT(y, -5.0f);
      EXPECT_LT(rising->transform().position().y, 0.0f);  // held from below
    }
  }
}

TEST_F(Collider2DTest, RepeatedChainPointsAreWelded) {
  // Contains an exact repeat and a pair only 0.001 apart. The ball falls right onto the close
  // pair, where a leftover sliver of an edge would matter most.
  MakeGround({{-10, 0}, {-10, 0}, {0, 0}, {0.001f, 0}, {10, 0}});
  auto* ball = MakeBall({0, 2}, 0.5f);
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Collider2DTest, ConcavePolygonsKeepTheirNotchInEitherWinding) {
  // A foot 3 wide and 1 high with a column 1 wide and 3 high at its left, leaving a notch at the
  // upper right. The points run counter-clockwise.
  const std::vector<Vector2> lShape = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
    Engine local;
    auto* go = GameObject::Create("L");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    std::vector<Vector2> pts = lShape;
    if (reversed) std::reverse(pts.begin(), pts.end());
    poly->SetPoints(pts);
    ASSERT_TRUE(poly->isInWorld());
    // Falls through the notch onto the foot at y = 1. Were the shape replaced by its convex hull,
    // the slanted edge from (3, 1) to (1, 3) would stop the ray at y = 2.
    RaycastHit2D inNotch = Physics2D::Raycast({2, 5}, {0, -1});
    ASSERT_TRUE(inNotch);
    EXPECT_NEAR(inNotch.point.y, 1.0f, 0.02f);
    RaycastHit2D onTop = Physics2D::Raycast({0.5f, 5}, {0, -1});
    ASSERT_TRUE(onTop);
    EXPECT_NEAR(onTop.point.y, 3.0f, 0.02f);
    // Passes to the right of the shape, which ends at x = 3.
    EXPECT_FALSE(Physics2D::Raycast({4, 5}, {0, -1}));
    EXPECT_TRUE(poly->OverlapPoint({2.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({2, 2}));
  }
}

TEST_F(Collider2DTest, DegenerateShapesAreLoggedAndLeftOut) {
  LogCapture log;
  auto* go = GameObject::Create("Bad");
  auto* bowTie = go->AddComponent<PolygonCollider2D>();
  // The edges from (0, 0) to (2, 2) and from (2, 0) to (0, 2) cross at (1, 1), so the outline has
  // no consistent inside.
  bowTie->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  EXPECT_FALSE(bowTie->isInWorld());
  auto* flat = GameObject::Create("Flat")->AddComponent<PolygonCollider2D>();
  // Three points on one line enclose no area.
  flat->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(flat->isInWorld());
  auto* dot = GameObject::Create("Dot")->AddComponent<CircleCollider2D>();
  dot->SetRadius(0);
  EXPECT_FALSE(dot->isInWorld());
  // At least one warning for each of the three shapes. The text names both the component and its
  // object, so a designer can find the culprit.
  EXPECT_GE(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PolygonCollider2D on \"Bad\""));
  Steps(2);  // and the world steps on
}

TEST_F(Collider2DTest, ALoneColliderSitsOnItsOwnStaticBodyThatFollowsTheTransform) {
  auto* go = GameObject::Create("Wall");
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetOffset({0, 1});
  // Null although the collider is in the world: the static body underneath is not a Rigidbody2D
  // component and is not reported as one.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1});
  ASSERT_TRUE(hit);
  // The box is 1 high and its centre is moved up by 1, so its top lies at 1 + 0.5 = 1.5.
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
  go->transform().SetPosition({10, 0, 0});
  // The step comes before the rays so that the physics world has taken over the new transform
  // position.
  Steps(1);
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}));
  EXPECT_TRUE(Physics2D::Raycast({10, 5}, {0, -1}));
}

TEST_F(Collider2DTest, ACollidersOnAChildObjectBelongsToTheAncestorsBody) {
  // No gravity, so the body stays put and the centre of mass changes only through the collider.
  physics().SetGravity({0, 0});
  auto* root = GameObject::Create("Root");
  auto* rb = root->AddComponent<Rigidbody2D>();
  auto* child = GameObject::Create("Part", &root->transform());
  child->transform().SetLocalPosition({2, 0, 0});
  auto* circle = child->AddComponent<CircleCollider2D>();
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliderCount(), 1);
  // The circle is the body's only collider, so the centre of mass lies at the child's local
  // offset.
  EXPECT_NEAR(rb->centerOfMass().x, 2.0f, 1e-5f);
  child->transform().SetLocalPosition({-2, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->centerOfMass().x, -2.0f, 1e-5f);
  // A rigid body added to the child takes its collider over.
  auto* own = child->AddComponent<Rigidbody2D>();
  // The nearest rigid body up the tree, starting with the collider's own object, is the one that
  // holds it.
  EXPECT_EQ(circle->attachedRigidbody(), own);
  EXPECT_EQ(rb->attachedColliderCount(), 0);
}

TEST_F(Collider2DTest, AColliderDetachedFromItsBodysTreeStaysBehindOnItsOwn) {
  physics().SetGravity({0, 0});
  auto* root = GameObject::Create("Root");
  auto* rb = root->AddComponent<Rigidbody2D>();
  auto* part = GameObject::Create("Part", &root->transform());
  part->transform().SetLocalPosition({2, 0, 0});
  auto* box = part->AddComponent<BoxCollider2D>();
  ASSERT_EQ(box->attachedRigidbody(), rb);
  part->transform().SetParent(nullptr);
  // The old body is set moving so that a collider still tied to it would be carried along and show
  // it in its height.
  rb->SetVelocity({0, 5});
  Steps(10);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(rb->attachedColliderCount(), 0);
  EXPECT_NEAR(part->transform().position().y, 0.0f, 1e-6f);
  // The box has left the old body but not the world: a ray at its place still finds it.
  EXPECT_TRUE(Physics2D::Raycast({2, 5}, {0, -1}, 10));
}

TEST_F(Collider2DTest, TouchingCountsSolidContactsOfTheLastStep) {
  auto* ground = MakeFlatGround();
  // Placed with its centre exactly one radius above the ground, so it touches from the start and
  // has no fall to finish.
  auto* resting = MakeBall({0, 0.5f}, 0.5f);
  auto* flying = MakeBall({5, 10}, 0.5f);
  auto* sensor = GameObject::Create("Sensor")->AddComponent<BoxCollider2D>();
  // Put over the flying ball so that the two overlap. A trigger gives no solid contact, so this
  // must not count as touching.
  sensor->transform().SetPosition({5, 10, 0});
  sensor->SetIsTrigger(true);
  // Contacts are the outcome of a step, so even a ball placed on the ground reports none before
  // the first.
  EXPECT_FALSE(resting->IsTouchingAnything());  // no step yet
  Steps(2);
  EXPECT_TRUE(resting->IsTouchingAnything());
  EXPECT_TRUE(resting->IsTouching(*ground));
  EXPECT_FALSE(resting->IsTouching(*flying));
  // The argument is a bit mask of layers: bit 0 matches the ground's layer, while bit 8 names one
  // that nothing touched is on.
  EXPECT_TRUE(resting->IsTouchingLayers(1 << 0));
  EXPECT_FALSE(resting->IsTouchingLayers(1 << 8));
  EXPECT_FALSE(flying->IsTouchingAnything());  // inside a trigger only
  EXPECT_TRUE(ground->IsTouchingAnything());
}

TEST_F(Collider2DTest, BadDesignerFieldsAreLoggedAndDefaultsKept) {
  // Mixes bad values with good ones, so the test sees that one rejected field does not cost a
  // component its other fields, such as the box's offset and trigger flag.
  auto tpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "Thing", "components": [
      {"type": "CircleCollider2D", "radius": -1, "density": -2, "sharedMaterial": "Materials/none"},
      {"type": "EdgeCollider2D", "points": [[0, 0]]},
      {"type": "BoxCollider2D", "size": [0, 1], "offset": [1, 2], "isTrigger": true}]})"),
                                      "thing.json");
  LogCapture log;
  GameObject* go = Instantiate(*tpl);
  auto* circle = go->GetComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(circle->radius(), 0.5f);
  EXPECT_FLOAT_EQ(circle->density(), 1.0f);
  // A material that cannot be found leaves the pointer null, and friction then falls back to the
  // material default.
  EXPECT_EQ(circle->sharedMaterial(), nullptr);
  EXPECT_FLOAT_EQ(circle->friction(), PhysicsMaterial2D::kDefaultFriction);
  // A single point makes no edge, so the list is turned down and the default of two points stays.
  EXPECT_EQ(go->GetComponent<EdgeCollider2D>()->points().size(), 2u);
  auto* box = go->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->size(), Vector2(1, 1));
  EXPECT_EQ(box->offset(), Vector2(1, 2));
  EXPECT_TRUE(box->isTrigger());
  // Each rejected field must be named in the log; warning and error are both accepted.
  for (const char* field : {"radius", "density", "Materials/none", "points", "size"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, field) || log.Contains(LogLevel::Error, field)) << field;
}

}  // namespace
}  // namespace physics_test
