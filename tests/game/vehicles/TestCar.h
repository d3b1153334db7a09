/*
 * Builds a drivable two-wheeled car entirely in code and gives vehicle tests a common fixture. The
 * fixture sets up the game and the default settings first; a test then makes a car in that engine
 * and advances time in fixed steps. TestCar is only a bundle of pointers to objects living in the
 * engine, so it can be copied freely but must not be used after the engine is gone. The ground is
 * separate from the car and has to be asked for.
 */
#pragma once
// A small car built in code on a flat ground: a body on two wheel joints, wheels of radius 0.3,
// the default drivetrain assets. For the drivetrain and wheel tests.

#include <memory>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsManager.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/Clutch.h"
#include "vehicles/car/Differencial.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"

struct TestCar {
  engine::GameObject* root = nullptr;
  Vehicles::Car::CarBehavior* car = nullptr;
  Vehicles::Car::CarDriverBehavior* driver = nullptr;
  Vehicles::WheelsBehavior* wheels = nullptr;
  engine::WheelJoint2D* rearJoint = nullptr;
  engine::WheelJoint2D* frontJoint = nullptr;
  engine::Rigidbody2D* body = nullptr;

  static void Ground(float fromX = -50.0f, float toX = 3000.0f) {
    auto* g = engine::GameObject::Create("ground");
    g->AddComponent<engine::EdgeCollider2D>()->SetPoints({{fromX, 0.0f}, {toX, 0.0f}});
  }

  // The wheel centres start at the car's height of 0.35, so wheels of radius 0.3 hang 0.05 above
  // ground at y = 0 and drop onto it in the first steps. No ground is made here.
  static TestCar Make(engine::Engine& e, engine::Vector3 at = {0.0f, 0.35f, 0.0f}, bool rearDriven = true) {
    TestCar t;
    // Everything is added and wired before activation, so the components do not start with missing
    // joints, drivetrain parts or car reference.
    e.BeginDeferActivation();
    t.root = engine::GameObject::Create("car");
    t.root->transform().SetPosition(at);
    t.body = t.root->AddComponent<engine::Rigidbody2D>();
    // Automatic mass is turned off so that the given mass holds instead of one worked out from the
    // colliders; with two wheels of 20 the whole car weighs 1140.
    t.body->SetUseAutoMass(false);
    t.body->SetMass(1100.0f);
    auto* box = t.root->AddComponent<engine::BoxCollider2D>();
    box->SetSize({3.8f, 0.7f});
    box->SetOffset({0.0f, 0.6f});
    auto wheel = [&](const char* name, float x) {
      auto* w = engine::GameObject::Create(name, &t.root->transform());
      w->transform().SetLocalPosition({x, 0.0f, 0.0f});
      auto* rb = w->AddComponent<engine::Rigidbody2D>();
      rb->SetUseAutoMass(false);
      rb->SetMass(20.0f);
      w->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
      auto* j = t.root->AddComponent<engine::WheelJoint2D>();
      j->SetConnectedBody(rb);
      // The anchor on the body has the same x as the wheel's local position, so the joint starts
      // with wheel and body lined up.
      j->SetAnchor({x, 0.0f});
      return j;
    };
    t.rearJoint = wheel("rear", -1.2f);
    t.frontJoint = wheel("front", 1.2f);
    t.wheels = t.root->AddComponent<Vehicles::WheelsBehavior>();
    // Index 0 is the rear wheel and index 1 the front; exactly one of them is driven, chosen by
    // `rearDriven`.
    t.wheels->wheels.resize(2);
    t.wheels->wheels[0].wheelJoint = t.rearJoint;
    t.wheels->wheels[0].motor = rearDriven;
    t.wheels->wheels[1].wheelJoint = t.frontJoint;
    t.wheels->wheels[1].motor = !rearDriven;
    t.car = t.root->AddComponent<Vehicles::Car::CarBehavior>();
    t.car->motor = std::make_shared<Vehicles::Car::Motor>();
    t.car->clutch = std::make_shared<Vehicles::Car::Clutch>();
    t.car->transmission = std::make_shared<Vehicles::Car::Transmission>();
    t.car->differential = std::make_shared<Vehicles::Car::Differencial>();
    t.driver = t.root->AddComponent<Vehicles::Car::CarDriverBehavior>();
    t.driver->carBehavior = t.car;
    e.EndDeferActivation();
    return t;
  }

  /// A car on fresh ground whose driver is off, so a test sets the pedals itself.
  static TestCar OnGroundWithoutDriver(engine::Engine& e) {
    Ground();
    TestCar t = Make(e);
    // With the driver component off, its input does not overwrite the pedals a test sets on the
    // car.
    t.driver->SetEnabled(false);
    return t;
  }
};

/// A fresh engine with the default settings asset, for every vehicle test.
class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(engine, {}, game::Languages::Unloaded);
    // The settings asset is put under the path where it is looked up, so a default-constructed one
    // is found there.
    engine.resources().Put(GameSettingsInternal::MainSettingsManager::assetPath(),
                           std::make_shared<GameSettingsInternal::MainSettingsManager>());
  }
  // One step is 20 ms, so Steps(50) is one second of simulation.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  engine::Engine engine;
};
