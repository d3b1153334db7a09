// Wheel joints: motors reach their target, brake on a slope, drive a car forward under a negative
// speed, anchors change exactly and reversibly, and joints wait for bodies made later.
#include <cmath>

#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"

namespace physics_test {
namespace {

using WheelJoint2DTest = PhysicsTest;

// Runs three motors, each in its own Engine so that no spin carries over. The third case repeats
// the first target of -360 with the torque cut from 50 to 0.01, so only the torque limit can
// explain the different result.
TEST_F(WheelJoint2DTest, ADrivenWheelReachesItsMotorsTargetSpeedWithinItsTorque) {
  struct Case {
    float target, torque;
    bool reaches;
  } cases[] = {{-360, 50, true}, {720, 50, true}, {-360, 0.01f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    Engine local;
    // Without gravity, and with a static axle, the motor is the only thing that turns the wheel.
    PhysicsSystem::Of(local).SetGravity({0, 0});
    auto* axle = GameObject::Create("Axle");
    axle->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* wheel = MakeBall({0, 0}, kWheelRadius, 20.0f, &axle->transform());
    auto* joint = axle->AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(wheel->attachedRigidbody());
    joint->SetUseMotor(true);
    joint->SetMotor({c.target, c.torque});
    ASSERT_TRUE(joint->isConnected());
    local.RunFrames(50, kStep);
    // The tolerance is 1% of the target: 3.6 for -360 and 7.2 for 720. The joint's speed and the
    // wheel's own speed must agree because the static axle does not turn.
    if (c.reaches) {
      EXPECT_NEAR(joint->jointSpeed(), c.target, std::fabs(c.target) * 0.01f);
      EXPECT_NEAR(wheel->attachedRigidbody()->angularVelocity(), c.target, std::fabs(c.target) * 0.01f);
    } else {
      // The weak motor must stay below 1 in size, far from 360: the torque is a real limit, and a
      // small one must not be overridden to reach the target.
      EXPECT_LT(std::fabs(joint->jointSpeed()), 1.0f);
    }
  }
}

// Runs the same car with both signs, so a flipped sign convention fails in both directions.
TEST_F(WheelJoint2DTest, ACarDrivesTowardsPlusXUnderANegativeMotorSpeed) {
  for (float speed : {-1000.0f, 1000.0f}) {
    SCOPED_TRACE(speed);
    Engine local;
    MakeFlatGround(500);
    TestCar car = MakeCar({0, 1.0f});
    car.Drive(speed, 800);
    local.RunFrames(150, kStep);
    // The start is at x = 0, so this position is also the distance driven.
    const float x = car.body->position().x;
    if (speed < 0) {
      EXPECT_GT(x, 5.0f);
      EXPECT_GT(car.body->velocity().x, 1.0f);
      // Rolling forward turns the wheels clockwise: negative, and about v / r.
      EXPECT_LT(car.joints[0]->jointSpeed(), 0.0f);
      // Rolling without slip means an angular speed of -v / r, turned into degrees. With v = 7 and
      // r = 0.35 that would be -20 rad/s, or about -1146 degrees per second. The check below
      // allows 10% for slip.
      const float rolling = -car.wheels[1]->velocity().x / kWheelRadius * Mathf::Rad2Deg;
      EXPECT_NEAR(car.wheels[1]->angularVelocity(), rolling, std::fabs(rolling) * 0.1f);
      EXPECT_TRUE(car.tyres[0]->IsTouchingAnything());
    } else {
      EXPECT_LT(x, -5.0f);
    }
  }
}

// Compares a car held by its motor with one left free on the same slope. The free car proves that
// the slope really moves a car, without which the braked result would mean nothing.
TEST_F(WheelJoint2DTest, AMotorWithTargetZeroHoldsACarOnASlope) {
  for (bool brake : {true, false}) {
    SCOPED_TRACE(brake ? "braked" : "free");
    Engine local;
    const float slope = 10.0f * Mathf::Deg2Rad;
    // The line passes through the origin and rises towards +X at 10 degrees: its ends are about
    // 17.6 below and above zero. Downhill is therefore -X.
    MakeGround({{-100, -100 * std::tan(slope)}, {100, 100 * std::tan(slope)}});
    TestCar car = MakeCar({0, 1.2f});
    // The body gets the slope's angle, so both wheels meet the ground together.
    car.body->transform().SetRotation(Quaternion::Euler(0, 0, 10));
    // A target of zero with a large torque limit works as a brake. The free car never gets a Drive
    // call.
    if (brake) car.Drive(0, 5000);
    local.RunFrames(50, kStep);  // settle
    // Measured only after the settling frames, so the drop from 1.2 and the first bounce of the
    // suspension do not count as movement.
    const float x0 = car.body->position().x;
    local.RunFrames(150, kStep);
    const float moved = car.body->position().x - x0;
    if (brake)
      EXPECT_NEAR(moved, 0.0f, 0.05f);
    else
      EXPECT_LT(moved, -1.0f);  // rolls back down
  }
}

// Moves both anchors and puts them back. The anchors are compared exactly, while the ride height
// is compared with a tolerance because it comes out of the simulation.
TEST_F(WheelJoint2DTest, AnchorChangesAreExactAndReversible) {
  MakeFlatGround();
  TestCar car = MakeCar({0, 0.9f});
  Steps(150);
  const float rideHeight = car.body->position().y;
  // The stored originals are set again later. Subtracting 0.16 from the moved anchors instead
  // could leave a rounding error and break the exact comparison.
  const Vector2 start[2] = {car.joints[0]->anchor(), car.joints[1]->anchor()};

  for (int i = 0; i < 2; ++i) car.joints[i]->SetAnchor(start[i] + Vector2(0, 0.16f));
  EXPECT_EQ(car.joints[0]->anchor(), start[0] + Vector2(0, 0.16f));
  EXPECT_TRUE(car.joints[0]->isConnected());
  Steps(150);
  // The wheels sit 0.16 higher on the body, so the body rides 0.16 lower.
  EXPECT_NEAR(car.body->position().y, rideHeight - 0.16f, 0.01f);

  for (int i = 0; i < 2; ++i) car.joints[i]->SetAnchor(start[i]);
  EXPECT_EQ(car.joints[0]->anchor(), start[0]);
  EXPECT_EQ(car.joints[1]->anchor(), start[1]);
  Steps(150);
  // Tighter than the 0.01 above: the body must return to its old height without any lasting
  // offset.
  EXPECT_NEAR(car.body->position().y, rideHeight, 2e-3f);
}

// Both cars stand on the same ground, 20 apart, and differ only in spring frequency, so the
// difference in height comes from the spring.
TEST_F(WheelJoint2DTest, TheSpringFollowsFrequencyAndTheMotorSwitch) {
  MakeFlatGround();
  TestCar soft = MakeCar({0, 0.9f}, 0, "Soft");
  TestCar stiff = MakeCar({20, 0.9f}, 0, "Stiff");
  for (WheelJoint2D* j : soft.joints) j->SetSuspension({0.7f, 1.5f, 90.0f});
  for (WheelJoint2D* j : stiff.joints) j->SetSuspension({0.7f, 10.0f, 90.0f});
  Steps(200);
  // A softer spring sags more under the same body.
  EXPECT_LT(soft.body->position().y, stiff.body->position().y - 0.1f);
  EXPECT_FLOAT_EQ(soft.joints[0]->suspension().frequency, 1.5f);

  // The motor is switched on and off again before any step runs, so the car must stay where it
  // settled.
  stiff.Drive(-500, 500);
  EXPECT_TRUE(stiff.joints[0]->useMotor());
  stiff.joints[0]->SetUseMotor(false);
  stiff.joints[1]->SetUseMotor(false);
  const float x0 = stiff.body->position().x;
  Steps(50);
  EXPECT_NEAR(stiff.body->position().x, x0, 0.02f);  // switched off: no drive
}

// Builds a car from JSON in which the joint names a child object as its wheel, then disables,
// enables and destroys that wheel to see the connection follow.
TEST_F(WheelJoint2DTest, AJointFromDataWaitsForItsWheelAndFollowsItsLife) {
  auto tpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "Car", "components": [
      {"type": "Rigidbody2D", "mass": 800},
      {"type": "BoxCollider2D", "size": [4, 0.8]},
      {"type": "WheelJoint2D", "connectedBody": "Wheel", "anchor": [1.3, -0.5], "useMotor": true,
       "motor": {"motorSpeed": -500, "maxMotorTorque": 300},
       "suspension": {"frequency": 5, "dampingRatio": 0.5, "angle": 90}},
      {"type": "WheelJoint2D", "connectedBody": "Nowhere"}],
    "children": [{"name": "Wheel", "position": [1.3, -0.5, 0], "components": [
      {"type": "Rigidbody2D", "mass": 20}, {"type": "CircleCollider2D", "radius": 0.35}]}]})"),
                                      "car.json");
  // Must exist before Instantiate, because the warning about the missing wheel is logged there.
  LogCapture log;
  GameObject* car = Instantiate(*tpl, {0, 2, 0});
  auto* joint = car->GetComponent<WheelJoint2D>();
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->isConnected());
  // A path that finds no wheel is logged and leaves that joint unmade, not pinned to the world.
  auto* broken = car->GetComponents<WheelJoint2D>().back();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
  EXPECT_FALSE(broken->isConnected());
  GameObject* wheel = &car->transform().Find("Wheel")->gameObject();
  EXPECT_EQ(joint->connectedBody(), wheel->GetComponent<Rigidbody2D>());
  EXPECT_EQ(joint->anchor(), Vector2(1.3f, -0.5f));
  EXPECT_TRUE(joint->useMotor());
  EXPECT_FLOAT_EQ(joint->motor().motorSpeed, -500.0f);
  EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, 300.0f);
  EXPECT_FLOAT_EQ(joint->suspension().frequency, 5.0f);
  EXPECT_FLOAT_EQ(joint->suspension().dampingRatio, 0.5f);

  // Switching the wheel off breaks the connection at once and switching it on restores it, with no
  // step in between.
  wheel->SetActive(false);
  EXPECT_FALSE(joint->isConnected());
  wheel->SetActive(true);
  EXPECT_TRUE(joint->isConnected());
  Steps(20);
  EXPECT_LT(joint->jointSpeed(), -400.0f);  // the motor drives the wheel in the air
  Object::Destroy(wheel);
  // Checked both before and after further steps: the first catches a joint that still holds the
  // destroyed body, the second one that reconnects later.
  EXPECT_FALSE(joint->isConnected());
  Steps(2);
  EXPECT_FALSE(joint->isConnected());  // not pinned to the world instead
  EXPECT_FALSE(broken->isConnected());
}

TEST_F(WheelJoint2DTest, AJointNeedsABodyOnItsObject) {
  LogCapture log;
  auto* lonely = GameObject::Create("Lonely");
  auto* joint = lonely->AddComponent<WheelJoint2D>();
  EXPECT_FALSE(joint->isConnected());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs a Rigidbody2D"));
  Steps(3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // said once, not every step
  // Given one, it connects to the world at its anchor.
  lonely->AddComponent<Rigidbody2D>();
  // The joint gets one step to notice the new body. No connected body was set, so the world is the
  // other side.
  Steps(1);
  EXPECT_TRUE(joint->isConnected());
}

}  // namespace
}  // namespace physics_test
