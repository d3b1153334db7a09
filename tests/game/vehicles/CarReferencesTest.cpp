// A car holds its sounds, lights, wheels and drivetrain by handle: each may be destroyed before
// the car (a tuning swap, a scene change) and the car drives on, reading it as none.
#include <gtest/gtest.h>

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
  // Each case names one handle; its target (or the target's whole object) is destroyed first.
  using Held = engine::Object* (*)(const TestCar&);
  struct Case {
    const char* what;
    Held held;
    bool wholeObject = false;
    bool carRemains = true;
  };
  const Case cases[] = {
      {"engine sound", [](const TestCar& t) -> engine::Object* { return t.car->engineSound.audio.get(); }, true},
      {"turbo sound", [](const TestCar& t) -> engine::Object* { return t.car->turboSound.get(); }},
      {"blow-off sound", [](const TestCar& t) -> engine::Object* { return t.car->turboReleaseSound.get(); }},
      {"nitro sound", [](const TestCar& t) -> engine::Object* { return t.car->nitroSound.get(); }},
      {"lights", [](const TestCar& t) -> engine::Object* { return t.car->lights.get(); }},
      {"centre of mass", [](const TestCar& t) -> engine::Object* { return t.car->centerOfMass.get(); }},
      {"gear shift sound", [](const TestCar& t) -> engine::Object* { return t.driver->gearShiftSound.get(); }},
      {"skid sound", [](const TestCar& t) -> engine::Object* { return t.wheels->skidSound.get(); }},
      {"rear wheel", [](const TestCar& t) -> engine::Object* { return t.wheels->wheels[0].collider.get(); }, true},
      {"the driven car", [](const TestCar& t) -> engine::Object* { return t.driver->carBehavior.get(); }, false,
       false},
  };
  TestCar::Ground();
  for (const Case& c : cases) {
    TestCar t = TestCar::Make(engine, {0.0f, 0.35f, 0.0f});
    WireEverything(t);
    Steps(5);
    engine::Object* target = c.held(t);
    ASSERT_NE(target, nullptr) << c.what;
    if (auto* component = dynamic_cast<engine::Component*>(target); component && c.wholeObject)
      target = &component->gameObject();
    engine::Object::Destroy(target);
    Steps(1);
    ASSERT_EQ(c.held(t), nullptr) << c.what;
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
