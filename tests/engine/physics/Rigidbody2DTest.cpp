// Rigid bodies: the step writes poses back, game code's moves reach the bodies, direct placement,
// forces and their signs, frame conversions, mass, and the body's life with its component.
#include <cmath>
#include <limits>

#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"

namespace physics_test {
namespace {

using Rigidbody2DTest = PhysicsTest;

TEST_F(Rigidbody2DTest, FallsUnderGravityAndTheTransformFollows) {
  auto* ball = MakeBall({0, 10}, 0.5f);
  Rigidbody2D* rb = ball->attachedRigidbody();
  ASSERT_NE(rb, nullptr);
  Steps(50);  // 1 s
  // Semi-implicit Euler: v = n g dt exactly, y = y0 - g dt² n(n+1)/2.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  // For 50 steps the drop is 9.81 * 0.0004 * 1275, about 5.003. The continuous formula g t² / 2
  // would give 4.905, far outside the tolerance, so the expected value has to follow the
  // integrator.
  const float expectedY = 10.0f - 9.81f * kStep * kStep * 50 * 51 / 2;
  EXPECT_NEAR(rb->position().y, expectedY, 1e-3f);
  EXPECT_FLOAT_EQ(ball->transform().position().y, rb->position().y);
}

TEST_F(Rigidbody2DTest, ATransformMovedByGameCodeMovesItsBody) {
  physics().SetGravity({0, 0});
  auto* ball = MakeBall({0, 0}, 0.5f);
  Rigidbody2D* rb = ball->attachedRigidbody();
  rb->SetVelocity({1, 0});
  // This step moves the body to x = 0.02 and writes that into the transform, so the placement
  // below has to win over a pose the physics itself wrote.
  Steps(1);
  ball->transform().SetPosition({20, 5, 3});
  ball->transform().SetRotation(Quaternion::Euler(0, 0, 30));
  Steps(1);
  // Placed, then moved on by one step at the kept velocity; z survives the write-back.
  EXPECT_NEAR(rb->position().x, 20.0f + kStep, 1e-4f);
  EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(ball->transform().position().z, 3.0f, 1e-6f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
  // The raycast finds the shape where the body went.
  EXPECT_TRUE(Physics2D::Raycast({20.0f + kStep, 10}, {0, -1}, 20));
}

TEST_F(Rigidbody2DTest, APlaceOrGravityThatIsNotFiniteIsRefused) {
  auto* ball = MakeBall({1, 2}, 0.5f);
  LogCapture log;
  physics().SetGravity({0, std::nanf("")});
  EXPECT_EQ(physics().gravity(), Vector2(0, -9.81f));
  // With gravity off the step cannot move the ball, so the exact comparisons with its starting
  // place hold.
  physics().SetGravity({0, 0});
  ball->transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
  Steps(1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not finite"));
  EXPECT_EQ(ball->attachedRigidbody()->position(), Vector2(1, 2));
  EXPECT_EQ(ball->transform().position(), Vector3(1, 2, 0));  // written back from the body
}

TEST_F(Rigidbody2DTest, ChildBodiesGetTheirOwnWorldPoseAfterTheirParents) {
  physics().SetGravity({0, 0});
  auto* parent = MakeBall({0, 0}, 0.5f);
  // The position is given in world space after parenting, so the child starts at x = 3. The
  // centres are 3 apart and the radii add up to 1, so no contact disturbs either motion.
  auto* child = MakeBall({3, 0}, 0.5f, 1.0f, &parent->transform());
  parent->attachedRigidbody()->SetVelocity({1, 0});
  child->attachedRigidbody()->SetVelocity({0, 2});
  // Ten steps are 0.2 s: the parent goes 0.2 along x and the child 0.4 along y. If the parent's
  // motion leaked into the child, its x would read 3.2.
  Steps(10);
  // Each body keeps its own motion even though writing the parent drags the child's transform.
  EXPECT_NEAR(parent->transform().position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(child->transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(child->transform().position().y, 0.4f, 1e-4f);
  EXPECT_NEAR(child->attachedRigidbody()->position().x, 3.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, DirectPlacementTakesEffectAtOnceAndTheTransformFollowsAfterTheStep) {
  physics().SetGravity({0, 0});
  auto* ball = MakeBall({0, 0}, 0.5f);
  Rigidbody2D* rb = ball->attachedRigidbody();
  // The setters act on the body itself and its getters answer from there at once. The transform is
  // written only by the step, so until then the two disagree.
  rb->SetPosition({5, 6});
  rb->SetRotation(45);
  rb->SetVelocity({0, -2});
  rb->SetAngularVelocity(-90);
  EXPECT_EQ(rb->position(), Vector2(5, 6));
  EXPECT_NEAR(rb->rotation(), 45.0f, 1e-4f);
  EXPECT_EQ(ball->transform().position().x, 0.0f);  // not until the step
  Steps(1);
  EXPECT_NEAR(ball->transform().position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(ball->transform().position().y, 6.0f - 2.0f * kStep, 1e-5f);
  EXPECT_NEAR(rb->angularVelocity(), -90.0f, 0.5f);  // angular drag 0.05 takes a little
  // One step at -90 degrees per second turns the body by -1.8, to about 43.2; the tolerance leaves
  // room for the drag.
  EXPECT_NEAR(rb->rotation(), 45.0f - 90.0f * kStep, 0.05f);

  LogCapture log;
  // A single bad component refuses the whole placement, and the body keeps the pose it had.
  rb->SetPosition({std::nanf(""), 0});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not finite"));
  EXPECT_NEAR(rb->position().x, 5.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, ForcesTurnCounterClockwisePositive) {
  physics().SetGravity({0, 0});
  // The box is 2 wide, so the push at (1, 0) acts on an arm of 1 from the centre, and its moment
  // equals the impulse.
  auto* box = MakeBox({0, 0}, {2, 2}, 1.0f);
  Rigidbody2D* rb = box->attachedRigidbody();
  rb->SetAngularDrag(0);
  // An upward push on the right edge turns the box counter-clockwise, a positive angle.
  rb->AddForceAtPosition({0, 1}, {1, 0}, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 0.0f);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-5f);
  // Box inertia m (w² + h²) / 12 = 2/3: the impulse's moment 1 gives 1.5 rad/s.
  EXPECT_NEAR(rb->angularVelocity(), 1.5f * Mathf::Rad2Deg, 1e-2f);
  EXPECT_NEAR(rb->inertia(), 2.0f / 3.0f, 1e-5f);

  // The spin is cleared so that the torque is read alone: -2/3 over an inertia of 2/3 is -1 rad/s,
  // about -57.3 degrees per second.
  rb->SetAngularVelocity(0);
  rb->AddTorque(-2.0f / 3.0f, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->angularVelocity(), -Mathf::Rad2Deg, 1e-2f);

  // This clears the upward velocity left by the first push. AddForce without a mode is a force and
  // not an impulse, so it is spread over the step: 10 / 1 * 0.02 gives 0.2 and not 10.
  rb->SetVelocity({});
  rb->AddForce({10, 0});  // 10 N on 1 kg for one step
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 10.0f * kStep, 1e-5f);
}

TEST_F(Rigidbody2DTest, PointAndVectorConversionsUseTheBodyFrame) {
  physics().SetGravity({0, 0});
  auto* box = MakeBox({10, 5}, {1, 1});
  Rigidbody2D* rb = box->attachedRigidbody();
  // No step follows, so the transform may still be unturned; the conversions must use the body's
  // own pose.
  rb->SetRotation(90);
  // A quarter turn takes local (1, 0) to (0, 1), and adding the body's place (10, 5) gives (10,
  // 6). Each pair is checked in both directions, so GetPoint has to undo GetRelativePoint.
  struct Case {
    Vector2 local, world;
  } cases[] = {{{1, 0}, {10, 6}}, {{0, 1}, {9, 5}}, {{0, 0}, {10, 5}}};
  for (const auto& c : cases) {
    Vector2 w = rb->GetRelativePoint(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-5f);
    EXPECT_NEAR(w.y, c.world.y, 1e-5f);
    Vector2 l = rb->GetPoint(c.world);
    EXPECT_NEAR(l.x, c.local.x, 1e-5f);
    EXPECT_NEAR(l.y, c.local.y, 1e-5f);
  }
  // Vectors are turned but not shifted, so the body's place at (10, 5) must not show in the
  // result.
  Vector2 v = rb->GetRelativeVector({1, 0});
  EXPECT_NEAR(v.x, 0, 1e-6f);
  EXPECT_NEAR(v.y, 1, 1e-6f);
  Vector2 back = rb->GetVector(v);
  EXPECT_NEAR(back.x, 1, 1e-6f);
  EXPECT_NEAR(back.y, 0, 1e-6f);
  rb->SetAngularVelocity(Mathf::Rad2Deg);  // 1 rad/s: a point one unit right of the centre moves up at 1
  Vector2 pv = rb->GetPointVelocity({11, 5});
  EXPECT_NEAR(pv.x, 0, 1e-5f);
  EXPECT_NEAR(pv.y, 1, 1e-5f);
}

TEST_F(Rigidbody2DTest, MassComesFromTheSettingOrTheDensityAndTheCentreCanBeMoved) {
  physics().SetGravity({0, 0});
  auto* ball = MakeBall({0, 0}, 0.5f, 3.0f);
  Rigidbody2D* rb = ball->attachedRigidbody();
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  // A disc's inertia is m r² / 2, here 0.5 * 3 * 0.25 = 0.375.
  const float discInertia = 0.5f * 3.0f * 0.25f;
  EXPECT_NEAR(rb->inertia(), discInertia, 1e-5f);  // the shape's distribution scaled to the mass

  ball->SetDensity(2.0f);
  // From here the mass is density times area, 2 * pi * 0.25 or about 1.57, in place of the 3 that
  // was set.
  rb->SetUseAutoMass(true);
  EXPECT_NEAR(rb->mass(), 2.0f * Mathf::PI * 0.25f, 1e-4f);

  // The mass set earlier comes back: the last check of this test still reads 3.
  rb->SetUseAutoMass(false);
  rb->SetCenterOfMass({0.2f, -0.1f});
  EXPECT_EQ(rb->centerOfMass(), Vector2(0.2f, -0.1f));
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.2f, 1e-6f);
  EXPECT_NEAR(rb->inertia(), discInertia, 1e-5f);  // about the new centre, unchanged
  // The override survives a change of colliders.
  ball->SetRadius(1.0f);
  EXPECT_EQ(rb->centerOfMass(), Vector2(0.2f, -0.1f));
  // Without the override the centre comes from the shapes again, and this circle sits on the
  // body's origin.
  rb->ResetCenterOfMass();
  EXPECT_EQ(rb->centerOfMass(), Vector2(0, 0));

  LogCapture log;
  rb->SetMass(-1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass must be positive"));
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
}

TEST_F(Rigidbody2DTest, DisablingRemovesTheBodyAndEnablingBringsItBackWithItsMotion) {
  physics().SetGravity({0, 0});
  MakeFlatGround();
  auto* ball = MakeBall({0, 5}, 0.5f);
  Rigidbody2D* rb = ball->attachedRigidbody();
  rb->SetVelocity({2, 0});
  // Counted with the ground and the ball both in the world, so the checks below are relative to
  // this number and do not depend on how many bodies the setup needs.
  const int bodies = physics().bodyCount();
  // The body leaves the world inside this call, while its replacement for the collider appears
  // only with the next step. That is why the count is one lower first and then level again.
  rb->SetEnabled(false);
  EXPECT_EQ(physics().bodyCount(), bodies - 1);
  // The collider falls back to a static body of its own until the rigid body returns.
  Steps(1);
  EXPECT_EQ(physics().bodyCount(), bodies);
  EXPECT_EQ(ball->attachedRigidbody(), nullptr);
  EXPECT_TRUE(ball->isInWorld());
  // The collider moves back to the rigid body without waiting for a step. The count stays the same
  // because the collider's own static body goes as the rigid body's returns; a leftover would make
  // it one higher.
  rb->SetEnabled(true);
  EXPECT_EQ(ball->attachedRigidbody(), rb);
  EXPECT_EQ(rb->velocity(), Vector2(2, 0));
  EXPECT_EQ(physics().bodyCount(), bodies);

  // No frame runs before the count is read, so destroying the object must take its body out of the
  // world straight away.
  Object::Destroy(&ball->gameObject());
  EXPECT_EQ(physics().bodyCount(), bodies - 1);
}

TEST_F(Rigidbody2DTest, BodiesFallAsleepAtRestAndWakeWhenPushed) {
  MakeFlatGround();
  // Placed with its underside exactly on the ground, so it has no fall to settle from before it
  // can sleep.
  auto* box = MakeBox({0, 0.5f}, {1, 1});
  Rigidbody2D* rb = box->attachedRigidbody();
  Steps(150);
  EXPECT_TRUE(rb->IsSleeping());
  // The push itself wakes the body; the check comes before any further step.
  rb->AddForce({1, 0}, ForceMode2D::Impulse);
  EXPECT_TRUE(rb->IsAwake());
  // The same 3 s that sent the box to sleep above must now leave it awake.
  rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
  Steps(150);
  EXPECT_TRUE(rb->IsAwake());
}

// Continuous detection is one switch for the whole world, kept on while an enabled body asks for
// it. Disabling the body withdraws its request but keeps its mode, so enabling it again turns the
// switch back on without setting the mode anew.
TEST_F(Rigidbody2DTest, ContinuousDetectionRunsOnlyWhileABodyAsksForIt) {
  auto* ball = MakeBall({0, 0}, 0.5f);
  Rigidbody2D* rb = ball->attachedRigidbody();
  EXPECT_FALSE(physics().continuousPhysics());
  rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
  EXPECT_TRUE(physics().continuousPhysics());
  rb->SetEnabled(false);
  EXPECT_FALSE(physics().continuousPhysics());
  rb->SetEnabled(true);
  EXPECT_TRUE(physics().continuousPhysics());
  rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Discrete);
  EXPECT_FALSE(physics().continuousPhysics());
}

TEST_F(Rigidbody2DTest, KinematicAndStaticBodiesIgnoreGravity) {
  auto* k = MakeBall({0, 10}, 0.5f);
  k->attachedRigidbody()->SetBodyType(RigidbodyType2D::Kinematic);
  k->attachedRigidbody()->SetVelocity({1, 0});
  auto* s = MakeBall({5, 10}, 0.5f);
  s->attachedRigidbody()->SetBodyType(RigidbodyType2D::Static);
  // In ten steps a body under gravity would have dropped about 0.22, far more than the tolerance
  // on either height. The kinematic ball still moves by its velocity: 1 * 10 * 0.02 = 0.2.
  Steps(10);
  EXPECT_NEAR(k->transform().position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(k->transform().position().y, 10.0f, 1e-6f);
  EXPECT_NEAR(s->transform().position().y, 10.0f, 1e-6f);
  // A static body placed by code still shows where it went.
  s->attachedRigidbody()->SetPosition({6, 10});
  Steps(1);
  EXPECT_NEAR(s->transform().position().x, 6.0f, 1e-6f);
}

// The frame loop's order: FixedUpdate, then the physics step, then routines waiting for it.
class StepWatcher : public Component {
 public:
  // Must be set before the first step, since FixedUpdate reads through it without a check.
  Rigidbody2D* body = nullptr;
  float seenInFixedUpdate = 0, seenAfterStep = 0;
  void FixedUpdate() override {
    seenInFixedUpdate = body->position().y;
    // Each fixed step starts a fresh routine, which waits for that same step's physics and then
    // ends, so they do not pile up.
    StartCoroutine(AfterStep());
  }
  Routine AfterStep() {
    co_await WaitForFixedUpdate{};
    seenAfterStep = body->position().y;
  }
};

TEST_F(Rigidbody2DTest, TheLoopStepsPhysicsBetweenFixedUpdateAndRoutinesWaitingForIt) {
  auto* ball = MakeBall({0, 10}, 0.5f);
  auto* watcher = ball->gameObject().AddComponent<StepWatcher>();
  watcher->body = ball->attachedRigidbody();
  Steps(2);
  // The ball only falls, so a lower height after the step proves that the physics ran between the
  // two readings. Equal heights would mean that the routine was resumed too early.
  EXPECT_LT(watcher->seenAfterStep, watcher->seenInFixedUpdate);
  EXPECT_FLOAT_EQ(watcher->seenAfterStep, ball->attachedRigidbody()->position().y);
}

TEST_F(Rigidbody2DTest, DataFieldsAreReadAndBadOnesLogged) {
  auto tpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "Crate", "position": [1, 2, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": -4, "gravityScale": 0.5, "drag": 0.2,
       "collisionDetectionMode": "Continuous", "sleepMode": "Sometimes", "interpolation": "Interpolate",
       "centerOfMass": [0.1, 0.2], "velocity": [3, 0]},
      {"type": "BoxCollider2D", "size": [2, 1]}]})"),
                                      "crate.json");
  // The capture starts after the parsing, so the warnings checked below are those given when the
  // object is made from the template.
  LogCapture log;
  // One bad field must not spoil the rest: the negative mass falls back to 1 and the unknown sleep
  // mode to StartAwake, each with a warning, while the good fields beside them are applied.
  GameObject* crate = Instantiate(*tpl, {1, 2, 0});
  auto* rb = crate->GetComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sometimes"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "interpolation"));
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.2f);
  EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
  EXPECT_EQ(rb->sleepMode(), RigidbodySleepMode2D::StartAwake);
  EXPECT_EQ(rb->velocity(), Vector2(3, 0));
  EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace physics_test
