// The small 3D body: rotation by the angular velocity, gravity on request, forces, and the spin
// removal a motorbike does each step.
#include <cmath>

#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

Rigidbody* MakeBike() {
  auto* bike = GameObject::Create("Bike");
  auto* rb = bike->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  return rb;
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheObjectAboutItsAxis) {
  struct Case {
    Vector3 omega;  // degrees per second
    Vector3 axis;
  } cases[] = {{{0, 0, 90}, {0, 0, 1}}, {{0, -90, 0}, {0, -1, 0}}, {{90, 0, 0}, {1, 0, 0}}};
  for (const auto& c : cases) {
    Engine local;
    Rigidbody* rb = MakeBike();
    rb->SetAngularVelocity(c.omega);
    local.RunFrames(50, kStep);  // 1 s: a quarter turn
    const Quaternion expected = Quaternion::AngleAxis(90, c.axis);
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), expected), 0.0f, 0.05f);
  }
}

TEST_F(RigidbodyTest, GravityIsOptionalAndForcesAndDragAct) {
  Rigidbody* floating = MakeBike();
  auto* falling = GameObject::Create("Falling")->AddComponent<Rigidbody>();
  Steps(50);
  EXPECT_EQ(floating->position(), Vector3(0, 0, 0));
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(falling->position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);

  floating->SetMass(2);
  floating->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(floating->velocity().x, 2.0f, 1e-6f);
  floating->AddForce({4, 0, 0});  // 2 m/s² for one step
  Steps(1);
  EXPECT_NEAR(floating->velocity().x, 2.0f + 2.0f * kStep, 1e-5f);
  floating->SetDrag(1);
  Steps(1);
  EXPECT_LT(floating->velocity().x, 2.04f);
  floating->SetIsKinematic(true);
  const Vector3 p = floating->position();
  Steps(5);
  EXPECT_EQ(floating->position(), p);
}

// What the motorbike does each step: drop the spin about its own forward axis.
class UprightKeeper : public Component {
 public:
  Rigidbody* body = nullptr;
  void FixedUpdate() override {
    const Quaternion q = transform().rotation();
    Vector3 local = Quaternion::Inverse(q) * body->angularVelocity();
    local.z = 0;
    body->SetAngularVelocity(q * local);
  }
};

TEST_F(RigidbodyTest, SpinAboutTheLocalForwardAxisRemovedEachStepNeverSurvives) {
  Rigidbody* rb = MakeBike();
  rb->transform().SetRotation(Quaternion::Euler(0, 30, 0));
  rb->gameObject().AddComponent<UprightKeeper>()->body = rb;
  const Vector3 forward = rb->transform().forward();
  rb->SetAngularVelocity(forward * 90.0f + Vector3(0, 45, 0));
  Steps(20);
  // The yaw remains; the roll about the forward axis is gone.
  EXPECT_NEAR(rb->angularVelocity().y, 45.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Dot(rb->angularVelocity(), rb->transform().forward()), 0.0f, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, rb->transform().eulerAngles().z), 0.0f, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(30.0f + 45.0f * 20 * kStep, rb->transform().eulerAngles().y), 0.0f, 0.01f);
}

}  // namespace
}  // namespace physics_test
