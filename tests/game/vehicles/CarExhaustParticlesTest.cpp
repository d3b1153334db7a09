// The backfire of a lift-off: a fast throttle drop of a turbo car fires once, a second drop within
// 0.07 s does not, a later one does again; a car without a turbo never backfires.
#include <gtest/gtest.h>

#include "TestCar.h"
#include "engine/core/Time.h"
#include "vehicles/car/Turbo.h"
#include "vehicles/effects/CarExhaustParticles.h"

namespace {

using Vehicles::Effects::CarExhaustParticles;

struct LiftOffCase {
  const char* name;
  bool turbo;
  int expectedBackfires;  // after three lift-offs: at 0, 0.04 s and 0.12 s
};

class ExhaustTest : public VehicleTest, public ::testing::WithParamInterface<LiftOffCase> {};

TEST_P(ExhaustTest, LiftOffsFireAtMostEveryMinimumInterval) {
  const LiftOffCase& c = GetParam();
  TestCar car = TestCar::OnGroundWithoutDriver(engine);
  if (c.turbo) car.car->turbo = std::make_shared<Vehicles::Car::Turbo>();
  auto* pipe = engine::GameObject::Create("exhaust", &car.root->transform());
  auto* exhaust = pipe->AddComponent<CarExhaustParticles>();
  car.car->ShiftGear(1);
  car.car->clutchRatio = 1.0f;
  car.car->accelerationRatio = 1.0f;
  Steps(25);
  ASSERT_EQ(exhaust->backfireCount(), 0) << "full throttle alone fires nothing";

  // One frame off throttle, one frame back on, each 0.02 s.
  auto liftOff = [&] {
    car.car->accelerationRatio = 0.0f;
    Steps(1);
    car.car->accelerationRatio = 1.0f;
    Steps(1);
  };
  liftOff();                 // fires at t0 (with a turbo)
  liftOff();                 // t0 + 0.04 s: too soon
  Steps(2);
  liftOff();                 // t0 + 0.12 s: fires again
  EXPECT_EQ(exhaust->backfireCount(), c.expectedBackfires);
}

INSTANTIATE_TEST_SUITE_P(Cars, ExhaustTest,
                         ::testing::Values(LiftOffCase{"turbo", true, 2}, LiftOffCase{"noTurbo", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
