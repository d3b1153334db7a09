#pragma once
// Small worlds for the physics tests: an engine with the physics types registered, a ground chain,
// balls, boxes and a two-wheeled car, all made through the components as game code would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using namespace engine;

inline constexpr float kStep = 0.02f;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPhysicsTypes(); }
  /// Runs `n` frames of one physics step each through the frame loop.
  void Steps(int n) { engine.RunFrames(n, kStep); }
  PhysicsSystem& physics() { return PhysicsSystem::Of(engine); }

  Engine engine;
};

/// A ground chain through `points` (listed left to right: solid from above).
inline EdgeCollider2D* MakeGround(std::vector<Vector2> points, const std::string& name = "Ground") {
  auto* ground = GameObject::Create(name);
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  edge->SetPoints(std::move(points));
  return edge;
}

inline EdgeCollider2D* MakeFlatGround(float halfLength = 200.0f) {
  return MakeGround({{-halfLength, 0.0f}, {halfLength, 0.0f}});
}

inline CircleCollider2D* MakeBall(Vector2 position, float radius, float mass = 1.0f, Transform* parent = nullptr) {
  auto* go = GameObject::Create("Ball", parent);
  go->transform().SetPosition(position);
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetMass(mass);
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(radius);
  return circle;
}

inline BoxCollider2D* MakeBox(Vector2 position, Vector2 size, float mass = 1.0f) {
  auto* go = GameObject::Create("Box");
  go->transform().SetPosition(position);
  go->AddComponent<Rigidbody2D>()->SetMass(mass);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  return box;
}

struct TestCar {
  Rigidbody2D* body = nullptr;
  Rigidbody2D* wheels[2] = {};
  CircleCollider2D* tyres[2] = {};
  WheelJoint2D* joints[2] = {};

  /// Drives both wheels towards `degreesPerSecond` (negative is forward, towards +x).
  void Drive(float degreesPerSecond, float torque) const {
    for (WheelJoint2D* j : joints) {
      j->SetUseMotor(true);
      j->SetMotor({degreesPerSecond, torque});
    }
  }
};

inline constexpr float kWheelRadius = 0.35f;
inline constexpr float kAxleX = 1.3f;
inline constexpr float kAxleY = -0.5f;

/// A 800 kg car body (4 x 0.8) with two 20 kg wheels as child objects, on wheel joints with
/// 8 Hz suspension (the frequency of a wheel against the body: it sags about 9 cm). The body's origin is at `position`; the wheels hang below it.
inline TestCar MakeCar(Vector2 position, int layer = 0, const std::string& name = "Car") {
  TestCar car;
  auto* root = GameObject::Create(name);
  root->SetLayer(layer);
  root->transform().SetPosition(position);
  car.body = root->AddComponent<Rigidbody2D>();
  car.body->SetMass(800.0f);
  root->AddComponent<BoxCollider2D>()->SetSize({4.0f, 0.8f});
  for (int i = 0; i < 2; ++i) {
    const Vector2 anchor{i == 0 ? -kAxleX : kAxleX, kAxleY};
    auto* wheel = GameObject::Create(i == 0 ? "RearWheel" : "FrontWheel", &root->transform());
    wheel->SetLayer(layer);
    wheel->transform().SetLocalPosition(anchor);
    car.wheels[i] = wheel->AddComponent<Rigidbody2D>();
    car.wheels[i]->SetMass(20.0f);
    car.tyres[i] = wheel->AddComponent<CircleCollider2D>();
    car.tyres[i]->SetRadius(kWheelRadius);
    car.tyres[i]->material().SetFriction(1.0f);
    car.joints[i] = root->AddComponent<WheelJoint2D>();
    car.joints[i]->SetAnchor(anchor);
    car.joints[i]->SetSuspension({0.7f, 8.0f, 90.0f});
    car.joints[i]->SetConnectedBody(car.wheels[i]);
  }
  return car;
}

}  // namespace physics_test
