// A car holds its sounds, lights, wheels and drivetrain by handle: each may be destroyed before
// the car (a tuning swap, a scene change) and the car drives on, reading it as none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestCar.h"
#include "engine/audio/AudioSource.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/RecordedInput.h"
#include "vehicles/car/Turbo.h"

using namespace Vehicles::Car;

namespace {

engine::AudioSource* Sound(TestCar& t, const char* name) {
  return engine::GameObject::Create(name, &t.root->transform())->AddComponent<engine::AudioSource>();
}

// Every reference of the car wired to an object of its own tree.
void WireEverything(TestCar& t) {
  t.car->turbo = std::make_shared<Turbo>();
  t.car->nitro = std::make_shared<Nitro>();
  t.car->engineSound.audio = Sound(t, "engine");
  t.car->turboSound = Sound(t, "turbo");
  t.car->turboReleaseSound = Sound(t, "blow-off");
  t.car->nitroSound = Sound(t, "nitro");
  t.car->lights = engine::GameObject::Create("lights", &t.root->transform());
  t.car->centerOfMass = engine::GameObject::Create("centre", &t.root->transform());
  t.driver->gearShiftSound = Sound(t, "shift");
  t.wheels->skidSound = Sound(t, "skid");
}

class CarReferencesTest : public VehicleTest {};

TEST_F(CarReferencesTest, AReferenceDestroyedBeforeTheCarReadsAsNone) {
  struct Case {
    const char* what;
    std::function<engine::Object*(TestCar&)> victim;
    std::function<bool(const TestCar&)> gone;
    bool carRemains = true;
  };
  const Case cases[] = {
      {"engine sound", [](TestCar& t) -> engine::Object* { return &t.car->engineSound.audio->gameObject(); },
       [](const TestCar& t) { return !t.car->engineSound.audio; }},
      {"turbo sound", [](TestCar& t) -> engine::Object* { return t.car->turboSound.get(); },
       [](const TestCar& t) { return !t.car->turboSound; }},
      {"blow-off sound", [](TestCar& t) -> engine::Object* { return t.car->turboReleaseSound.get(); },
       [](const TestCar& t) { return !t.car->turboReleaseSound; }},
      {"nitro sound", [](TestCar& t) -> engine::Object* { return t.car->nitroSound.get(); },
       [](const TestCar& t) { return !t.car->nitroSound; }},
      {"lights", [](TestCar& t) -> engine::Object* { return t.car->lights.get(); },
       [](const TestCar& t) { return !t.car->lights; }},
      {"centre of mass", [](TestCar& t) -> engine::Object* { return t.car->centerOfMass.get(); },
       [](const TestCar& t) { return !t.car->centerOfMass; }},
      {"gear shift sound", [](TestCar& t) -> engine::Object* { return t.driver->gearShiftSound.get(); },
       [](const TestCar& t) { return !t.driver->gearShiftSound; }},
      {"skid sound", [](TestCar& t) -> engine::Object* { return t.wheels->skidSound.get(); },
       [](const TestCar& t) { return !t.wheels->skidSound; }},
      {"rear wheel", [](TestCar& t) -> engine::Object* { return &t.wheels->wheels[0].rigidbody->gameObject(); },
       [](const TestCar& t) { return !t.wheels->wheels[0].rigidbody && !t.wheels->wheels[0].collider; }},
      {"the driven car", [](TestCar& t) -> engine::Object* { return t.car; },
       [](const TestCar& t) { return !t.driver->carBehavior; }, false},
  };
  TestCar::Ground();
  for (const Case& c : cases) {
    TestCar t = TestCar::Make(engine, {0.0f, 0.35f, 0.0f});
    WireEverything(t);
    Steps(5);
    engine::Object::Destroy(c.victim(t));
    Steps(1);
    ASSERT_TRUE(c.gone(t)) << c.what;
    // Into first gear (the shift sound at neutral), then full throttle with nitro and the lights on.
    t.driver->SetInputSource(std::make_shared<RecordedInput>(
        std::vector<DriverInput>{{1.0f, 1.0f, true, false, true}}));
    if (c.carRemains) {
      t.car->EnableLights();
      t.car->SetMotorRpm(5000.0f);
    }
    Steps(80);
    if (c.carRemains) {
      t.car->DisableLights();
      EXPECT_EQ(t.car->gear(), 1) << c.what;
      EXPECT_LT(t.car->remainingNitro(), 1.0f) << c.what;
    }
    engine::Object::Destroy(t.root);
    Steps(1);
  }
}

}  // namespace
