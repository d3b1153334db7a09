// The launch as the physics draws it, with the game's own cars on a prepared strip: a strong car
// squats on its rear springs and lifts its nose under full throttle, a weak one barely moves, and
// spinning tyres smoke. Nothing here is animated: the pitch is the car body's own rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/ParticleSystem.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tuning/TuningManager.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/HeldInput.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the first second of a full-throttle launch looked like.
struct Launch {
  bool ready = false;     // the car was spawned and launched
  float pitch = 0.0f;     // the most nose-up attitude, degrees, over the attitude at rest on the line
  float squat = 0.0f;     // the most the rear suspension compressed over its compression at rest
  float maxSlip = 0.0f;   // the driven wheels' largest slip, as a magnitude
  float minSlip = 0.0f;   // the slip above which the car's wheels count as spinning
  int maxSmoke = 0;       // most tyre-smoke particles alive at once
};

float PitchOf(const engine::GameObject& car) { return std::remainder(car.transform().eulerAngles().z, 360.0f); }

class LaunchTest : public ::testing::Test {
 protected:
  // A fresh engine and strip for each launch, so one car's run cannot touch another's.
  void Fresh() {
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine::EngineSetup setup;
    setup.store = engine::StoreChoice::InMemory;
    setup.audio = engine::AudioChoice::Silent;
    game::SetUpGame(*engine, std::move(setup), game::Languages::Unloaded);
    auto* ground = engine::GameObject::Create("strip")->AddComponent<engine::EdgeCollider2D>();
    ground->SetPoints({{-100.0f, 0.0f}, {500.0f, 0.0f}});
    ground->SetSharedMaterial(engine->resources().Load<engine::PhysicsMaterial2D>("Physics/Track"));
  }

  // Spawns car `tag` with every performance part at its top level or at none, holds it on the brake in first gear at full throttle against the open clutch, then drops the
  // clutch and watches the first second.
  Launch Run(const std::string& tag, bool topLevels) {
    Fresh();
    Launch out;
    auto& cars = GameSettings::MainSettings::cars();
    auto it = std::find_if(cars.begin(), cars.end(), [&](const auto& c) { return c.tag == tag; });
    if (it == cars.end()) return out;
    auto tpl = it->vehicleTemplate();
    if (!tpl) return out;
    engine::GameObject* root = engine::Instantiate(*tpl, {0.0f, 0.05f, 0.0f});
    auto* car = root ? root->GetComponent<Vehicles::Car::CarBehavior>() : nullptr;
    auto* driver = root ? root->GetComponent<Vehicles::Car::CarDriverBehavior>() : nullptr;
    if (!car || !driver || !car->wheelsBehavior()) return out;
    engine->Frame(kFrame);
    if (auto* tuning = root->GetComponent<TuningManager>())
      for (const auto& part : tuning->GetPerformanceParts()) tuning->SetPerformancePart(part.part, topLevels ? part.count : 0);
    auto input = std::make_shared<Vehicles::Car::HeldInput>();
    driver->SetInputSource(input);
    driver->Brake(true);
    driver->ShiftGear(1);
    engine->RunFrames(90, kFrame);  // settled on its springs
    auto* wheels = car->wheelsBehavior();
    if (wheels->wheels.empty() ||
        std::any_of(wheels->wheels.begin(), wheels->wheels.end(), [](const auto& w) { return !w.wheelJoint; }))
      return out;
    const auto rear = std::min_element(wheels->wheels.begin(), wheels->wheels.end(), [](const auto& a, const auto& b) {
      return a.wheelJoint->anchor().x < b.wheelJoint->anchor().x;
    });
    const float restPitch = PitchOf(*root), restCompression = rear->wheelJoint->jointTranslation();
    out.minSlip = wheels->minSlip;
    input->value.throttle = 1.0f;
    engine->RunFrames(120, kFrame);  // revving against the open clutch
    driver->Brake(false);
    input->value.clutch = 1.0f;
    for (int i = 0; i < static_cast<int>(1.0f / kFrame); ++i) {
      engine->Frame(kFrame);
      out.pitch = std::max(out.pitch, PitchOf(*root) - restPitch);
      out.squat = std::max(out.squat, rear->wheelJoint->jointTranslation() - restCompression);
      out.maxSlip = std::max(out.maxSlip, std::fabs(wheels->GetMotorWheelsSlip()));
      if (wheels->skidParticle) out.maxSmoke = std::max(out.maxSmoke, wheels->skidParticle->particleCount());
    }
    out.ready = true;
    return out;
  }

  std::unique_ptr<engine::Engine> engine;
};

TEST_F(LaunchTest, AStrongCarSquatsAndLiftsItsNoseAWeakOneHardlyMoves) {
  const Launch strong = Run("super", true);
  const Launch weak = Run("hatch", false);
  ASSERT_TRUE(strong.ready && weak.ready);
  EXPECT_GE(strong.pitch, 1.0f) << "degrees nose up";
  EXPECT_GE(strong.squat, 0.02f) << "units of rear spring travel";
  EXPECT_GT(strong.pitch, 3.0f * weak.pitch);
  EXPECT_LT(weak.pitch, 1.0f);
}

TEST_F(LaunchTest, TyresSmokeExactlyWhenTheySpin) {
  struct Case {
    const char* car;
    bool topLevels;
  };
  // Every car at both ends of its tuning: most spin their tyres off the line, some grip.
  int spinning = 0;
  for (Case k : {Case{"hatch", false}, Case{"coupe", false}, Case{"coupe", true}, Case{"muscle", true}, Case{"super", true}}) {
    SCOPED_TRACE(k.car + std::string(k.topLevels ? " at the top levels" : " untuned"));
    const Launch l = Run(k.car, k.topLevels);
    ASSERT_TRUE(l.ready);
    const bool spun = l.maxSlip > l.minSlip;
    spinning += spun;
    EXPECT_EQ(l.maxSmoke > 0, spun) << "slip " << l.maxSlip << ", smoke particles " << l.maxSmoke;
  }
  EXPECT_GT(spinning, 0);
}

}  // namespace
