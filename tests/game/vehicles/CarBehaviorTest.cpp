// The drivetrain step on a small car: drive motor, gear top speed, neutral, rev limiter, nitro,
// blow-off, and the wheels' slip and rim graphics.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestCar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Units.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Turbo.h"

using namespace Vehicles::Car;

namespace {

class CarBehaviorTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    t = TestCar::OnGroundWithoutDriver(engine);
    Steps(25);  // settle on the suspension
  }
  TestCar t;
};

TEST_F(CarBehaviorTest, FirstGearDriveMotorAndTopSpeedWithDefaults) {
  t.car->ShiftGear(1);
  t.car->accelerationRatio = 1.0f;
  t.car->clutchRatio = 1.0f;
  Steps(1);
  // -6500 / (3.45 * 4.11) * 6 degrees per second, handed to the driven wheel only.
  EXPECT_NEAR(t.rearJoint->motor().motorSpeed, -2750.45f, 0.01f);
  EXPECT_TRUE(t.rearJoint->useMotor());
  EXPECT_FALSE(t.frontJoint->useMotor());
  EXPECT_NEAR(t.car->topGearSpeed(), 51.84f, 0.01f);
}

TEST_F(CarBehaviorTest, NeutralRevsFreelyWithoutDrivingTheWheels) {
  ASSERT_EQ(t.car->gear(), 0);
  t.car->accelerationRatio = 1.0f;
  t.car->clutchRatio = 1.0f;
  const float x0 = t.root->transform().position().x;
  float peak = 0.0f;
  bool limiterSeen = false;
  for (int i = 0; i < 150; ++i) {
    const float before = t.car->motorRpm();
    Steps(1);
    EXPECT_FLOAT_EQ(t.car->differentialTorque(), 0.0f);
    if (before >= 6500.0f) {
      // At or above maxRpm the step gives no throttle and no torque.
      EXPECT_FLOAT_EQ(t.car->realAcceleration(), 0.0f);
      EXPECT_FLOAT_EQ(t.car->motorTorque(), 0.0f);
      limiterSeen = true;
    }
    peak = std::max(peak, t.car->motorRpm());
  }
  EXPECT_TRUE(std::isinf(t.car->topGearSpeed()));
  EXPECT_TRUE(limiterSeen);
  EXPECT_GT(peak, 6000.0f);
  EXPECT_NEAR(t.root->transform().position().x, x0, 0.05f);
}

TEST_F(CarBehaviorTest, IdleControllerHoldsTheEngineNearIdle) {
  Steps(200);
  EXPECT_NEAR(t.car->motorRpm(), 1000.0f, 150.0f);
  EXPECT_TRUE(t.car->engineOn());
}

TEST_F(CarBehaviorTest, NitroLastsItsDurationAndAddsFifteenPercent) {
  t.car->nitro = std::make_shared<Nitro>();
  t.car->accelerationRatio = 1.0f;
  t.car->SetMotorRpm(2600.0f);
  Steps(1);
  const float plain = t.car->motorTorque();
  EXPECT_NEAR(plain, 320.0f, 1e-3f);  // the default curve at 0.4 of maxRpm
  t.car->useNitro = true;
  t.car->SetMotorRpm(2600.0f);
  Steps(1);
  EXPECT_NEAR(t.car->motorTorque(), plain * 1.15f, 1e-2f);
  int steps = 1;
  while (t.car->remainingNitro() > 0.0f && steps < 1000) {
    t.car->SetMotorRpm(2600.0f);
    Steps(1);
    ++steps;
  }
  // 4 s of physics time at 0.02 s per step.
  EXPECT_NEAR(steps, 200, 1);
}

TEST_F(CarBehaviorTest, BlowOffPlaysAtMostOncePerHalfSecond) {
  t.car->turbo = std::make_shared<Turbo>();
  auto* go = engine::GameObject::Create("blow-off", &t.root->transform());
  t.car->turboReleaseSound = go->AddComponent<engine::AudioSource>();
  std::vector<float> plays;
  float last = t.car->lastTurboSoundTime();
  for (int i = 0; i < 150; ++i) {
    // Throttle stabs every 0.1 s: the boost builds and dumps over and over.
    t.car->accelerationRatio = (i / 5) % 2 == 0 ? 1.0f : 0.0f;
    t.car->SetMotorRpm(5000.0f);
    Steps(1);
    if (t.car->lastTurboSoundTime() != last) {
      last = t.car->lastTurboSoundTime();
      plays.push_back(last);
    }
  }
  ASSERT_GE(plays.size(), 2u);
  for (std::size_t i = 1; i < plays.size(); ++i) EXPECT_GE(plays[i] - plays[i - 1], 0.5f - 1e-4f);
}

TEST_F(CarBehaviorTest, CarWithoutTurboStillHasBoostButNoTurboSound) {
  auto* go = engine::GameObject::Create("turbo", &t.root->transform());
  t.car->turboSound = go->AddComponent<engine::AudioSource>();
  t.car->turboSound->volume = 1.0f;
  t.car->accelerationRatio = 1.0f;
  t.car->SetMotorRpm(4000.0f);
  Steps(10);
  EXPECT_GT(t.car->turboPressureRatio(), 0.3f);
  EXPECT_FLOAT_EQ(t.car->turboSound->volume, 0.0f);
}

TEST_F(CarBehaviorTest, WheelSlipIsZeroInTheAirAndRollingAndNegativeWhenSpinning) {
  // Rolling: coast at a steady speed.
  t.body->SetVelocity({10.0f, 0.0f});
  for (auto& w : t.wheels->wheels) w.rigidbody->SetVelocity({10.0f, 0.0f});
  for (auto& w : t.wheels->wheels) w.rigidbody->SetAngularVelocity(engine::Units::RadiansToDegrees(-10.0f / 0.3f));
  Steps(3);
  EXPECT_NEAR(t.wheels->wheels[1].slip(), 0.0f, 0.1f);
  // Spinning: a strong drive from standstill in first gear.
  t.body->SetVelocity({0.0f, 0.0f});
  t.wheels->wheels[0].rigidbody->SetVelocity({0.5f, 0.0f});
  t.wheels->wheels[0].rigidbody->SetAngularVelocity(-720.0f);
  Steps(1);
  EXPECT_LT(t.wheels->wheels[0].slip(), -0.5f);
  // In the air: lifted well above the ground.
  t.root->transform().SetPosition({0.0f, 30.0f, 0.0f});
  Steps(2);
  EXPECT_FALSE(t.wheels->OnTheGround());
  EXPECT_FLOAT_EQ(t.wheels->wheels[0].slip(), 0.0f);
}

TEST_F(CarBehaviorTest, RimScalesFollowTheRimSize) {
  engine::ObjectTemplate rim("rim", [](engine::GameObject&) {});
  t.wheels->SetRimGraphic(rim);
  struct Case {
    int size;
    float scale;
  };
  for (Case c : {Case{14, 0.7777778f}, Case{20, 1.1111112f}, Case{17, 0.94444448f}, Case{12, 0.7777778f}}) {
    engine::LogCapture log;
    t.wheels->SetRimSize(c.size);
    for (auto& w : t.wheels->wheels) EXPECT_NEAR(w.rimGraphic->transform().localScale().x, c.scale, 1e-6f) << c.size;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There is no tires."));
  }
}

}  // namespace
