// The shift lights in first gear of a five-gear box revving to 6500: the lowest light from the good
// start (5200), the top one from the nice start (5915) and dark past the nice end (6175).
#include <gtest/gtest.h>

#include "TestCar.h"
#include "engine/core/Transform.h"
#include "vehicles/effects/GearShiftSignals.h"
#include "vehicles/effects/RaceScreenCar.h"

namespace {

using Vehicles::Effects::GearShiftSignals;

struct LightCase {
  float rpm;
  std::vector<bool> lights;  // lowest first
};

class GearShiftSignalsTest : public VehicleTest {
 protected:
  void TearDown() override { Vehicles::Effects::RaceScreenCar::Clear(); }
};

TEST_F(GearShiftSignalsTest, FiveLightsFillFromTheGoodStartToTheNiceWindow) {
  TestCar car = TestCar::Make(engine);
  car.car->SetEnabled(false);  // the test places the engine speed itself
  car.car->ShiftGear(1);
  Vehicles::Effects::RaceScreenCar::Set(car.car);
  auto* screen = engine::GameObject::Create("signals");
  auto* signals = screen->AddComponent<GearShiftSignals>();
  for (int i = 0; i < 5; ++i)
    signals->signalLights.push_back(&engine::GameObject::Create("light", &screen->transform())->transform());

  const LightCase cases[] = {
      {5199.0f, {false, false, false, false, false}}, {5200.5f, {true, false, false, false, false}},
      {5914.5f, {true, true, true, true, false}},     {5915.5f, {true, true, true, true, true}},
      {6175.0f, {true, true, true, true, true}},      {6176.0f, {true, true, true, true, false}},
  };
  for (const LightCase& c : cases) {
    car.car->SetMotorRpm(c.rpm);
    engine.Frame(0.02f);
    for (std::size_t i = 0; i < c.lights.size(); ++i)
      EXPECT_EQ(signals->signalLights[i]->gameObject().activeSelf(), c.lights[i]) << c.rpm << " rpm, light " << i;
  }
}

TEST_F(GearShiftSignalsTest, WithoutAPlayerCarTheLightsStayOff) {
  auto* screen = engine::GameObject::Create("signals");
  auto* signals = screen->AddComponent<GearShiftSignals>();
  auto* light = engine::GameObject::Create("light", &screen->transform());
  signals->signalLights.push_back(&light->transform());
  engine.Frame(0.02f);
  EXPECT_FALSE(light->activeSelf());
}

}  // namespace
