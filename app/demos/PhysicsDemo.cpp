/*
 * Drives a motorised car over a hilly road in a bare engine and prints its position and speed.
 * RunPhysicsDemo builds the road and the car, then steps the frames itself so that it can report
 * between them. During the run Throttle keeps the wheel joints powered.
 */
#include "demos/PhysicsDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Units.h"
#include "engine/physics/Physics.h"

namespace demos {

namespace {

using namespace engine;

constexpr float kDemoSeconds = 10.0f;
constexpr float kFrameTime = 1.0f / 60.0f;

// Rolling hills, gentle enough for a road car: slopes stay under 8 %.
float HillHeight(float x) { return 1.5f * std::sin(x / 40.0f) + 0.5f * std::sin(x / 13.0f); }

// Lays a point every 2 units, 311 of them from -20 to 600. The road begins behind the car's start
// at x=0, so the rear wheel has ground under it.
void BuildRoad(float from, float to) {
  std::vector<Vector2> points;
  for (float x = from; x <= to; x += 2.0f) points.push_back({x, HillHeight(x)});
  GameObject::Create("Road")->AddComponent<EdgeCollider2D>()->SetPoints(std::move(points));
}

// Keeps both wheel motors driving forward; a negative target speed rolls the car towards +x.
class Throttle : public Component {
 public:
  std::vector<WheelJoint2D*> joints;
  // A wheel of radius 0.34 turning 3000 degrees per second rolls about 17.8 units per second, some
  // 178 in the 10 s run, far short of the road's end.
  JointMotor2D drive{-3000.0f, 450.0f};
  void FixedUpdate() override {
    for (WheelJoint2D* j : joints) {
      j->SetUseMotor(true);
      j->SetMotor(drive);
    }
  }
};

// Returns the car's body, through which the caller reads position and speed. Each wheel is a body
// of its own, held by a joint on the car.
Rigidbody2D* BuildCar(Vector2 at) {
  GameObject* car = GameObject::Create("Demo car");
  car->transform().SetPosition(at);
  auto* body = car->AddComponent<Rigidbody2D>();
  body->SetMass(900.0f);
  auto* shell = car->AddComponent<PolygonCollider2D>();
  shell->SetPoints({{-2.1f, -0.3f}, {2.1f, -0.3f}, {2.0f, 0.3f}, {0.6f, 0.4f}, {0.0f, 0.9f}, {-1.6f, 0.9f}, {-2.1f, 0.4f}});
  auto* throttle = car->AddComponent<Throttle>();
  auto tyre = std::make_shared<PhysicsMaterial2D>("Tyre", 1.1f, 0.0f);
  for (float axle : {-1.35f, 1.4f}) {
    GameObject* wheel = GameObject::Create(axle < 0 ? "Rear wheel" : "Front wheel", &car->transform());
    wheel->transform().SetLocalPosition({axle, -0.45f, 0.0f});
    auto* hub = wheel->AddComponent<Rigidbody2D>();
    hub->SetMass(18.0f);
    auto* rim = wheel->AddComponent<CircleCollider2D>();
    rim->SetRadius(0.34f);
    rim->SetSharedMaterial(tyre);
    auto* joint = car->AddComponent<WheelJoint2D>();
    // The anchor matches the wheel's local position, so joint and wheel centre start at the same
    // place.
    joint->SetAnchor({axle, -0.45f});
    joint->SetSuspension({0.8f, 5.0f, 90.0f});
    joint->SetConnectedBody(hub);
    throttle->joints.push_back(joint);
  }
  return body;
}

std::string Fixed1(double v) { return NumberFormat::Format(v, "0.0"); }

}  // namespace

int RunPhysicsDemo(std::ostream& out) {
  Engine engine;
  SetUpEngine(engine, {});  // the bare loop: the physics world joins on first use
  BuildRoad(-20.0f, 600.0f);
  // The wheels reach 0.45 + 0.34 = 0.79 below the car's centre, so a start 1.0 above the road
  // leaves them clear of it and the car drops onto its wheels.
  Rigidbody2D* car = BuildCar({0.0f, HillHeight(0.0f) + 1.0f});
  const float startX = car->position().x;
  out << "physics demo: a car on a hilly road, wheel motors at -3000 degrees per second\n";

  // Rounded, because a float quotient just below 600 would be cut to 599 by the cast.
  const int frames = static_cast<int>(std::lround(kDemoSeconds / kFrameTime));
  const int reportEvery = static_cast<int>(std::lround(2.0f / kFrameTime));
  for (int frame = 1; frame <= frames; ++frame) {
    engine.Frame(kFrameTime);
    // Counting from 1 puts the reports at frames 120, 240 and so on to 600, one every 2 s.
    if (frame % reportEvery != 0) continue;
    out << "  t=" << Fixed1(engine.time().time) << " s  x=" << Fixed1(car->position().x)
        << " m  speed=" << Fixed1(engine::Units::UnitsPerSecondToKmh(car->velocity().magnitude())) << " km/h\n";
  }
  out << "physics demo: the car drove " << Fixed1(car->position().x - startX) << " m in "
      << Fixed1(engine.time().time) << " s\n";
  return 0;
}

}  // namespace demos
