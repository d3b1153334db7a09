// What our physics layer adds over bare Box2D in a race-like world: a 2 km ground chain with
// gentle hills and two cars (a body and two wheels each, on wheel joints with motors), on the two
// vehicle layers that pass through each other, 1,500 steps of 0.02 s (30 s of racing).
//
//   PhysicsRace/ours    built from the physics components; stepped by the engine's frame loop
//                       (Engine::RunFrames with 0.02 s frames: one physics step per frame)
//   PhysicsRace/anchor  the same world made and stepped on bare Box2D
//
// Only the stepping is timed; building and tearing down the world is not. The counter carX (the
// first car's final x) shows that both worlds do the same work.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Units.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kSteps = 1500;
constexpr float kStep = 0.02f;
constexpr float kTrackStart = -50.0f;
constexpr float kTrackEnd = 1950.0f;
constexpr float kPointSpacing = 2.0f;
constexpr float kStartX = 0.0f;

constexpr float kBodyWidth = 4.0f, kBodyHeight = 0.8f, kBodyMass = 800.0f;
constexpr float kWheelRadius = 0.35f, kWheelMass = 20.0f, kTyreFriction = 1.0f;
constexpr float kAxleX[2] = {-1.3f, 1.3f};
constexpr float kAxleY = -0.5f;
constexpr float kSpringHz = 8.0f, kSpringDamping = 0.7f;
constexpr float kMotorSpeed = -2500.0f;  // degrees per second: forward
constexpr float kMotorTorque = 500.0f;
constexpr float kAngularDrag = 0.05f;  // the rigid body's default

float Hill(float x) { return 2.0f * std::sin(x / 60.0f) + 0.6f * std::sin(x / 17.0f); }
float StartY() { return Hill(kStartX) + 1.0f; }

std::vector<engine::Vector2> TrackPoints() {
  std::vector<engine::Vector2> points;
  for (float x = kTrackStart; x <= kTrackEnd; x += kPointSpacing) points.push_back({x, Hill(x)});
  return points;
}

// ---- ours -------------------------------------------------------------------------------------

engine::Rigidbody2D* BuildOurCar(int layer) {
  using namespace engine;
  GameObject* root = GameObject::Create("Car");
  root->SetLayer(layer);
  root->transform().SetPosition({kStartX, StartY(), 0.0f});
  auto* body = root->AddComponent<Rigidbody2D>();
  body->SetMass(kBodyMass);
  root->AddComponent<BoxCollider2D>()->SetSize({kBodyWidth, kBodyHeight});
  for (float axleX : kAxleX) {
    GameObject* wheel = GameObject::Create("Wheel", &root->transform());
    wheel->SetLayer(layer);
    wheel->transform().SetLocalPosition({axleX, kAxleY, 0.0f});
    auto* hub = wheel->AddComponent<Rigidbody2D>();
    hub->SetMass(kWheelMass);
    auto* tyre = wheel->AddComponent<CircleCollider2D>();
    tyre->SetRadius(kWheelRadius);
    tyre->material().SetFriction(kTyreFriction);
    auto* joint = root->AddComponent<WheelJoint2D>();
    joint->SetAnchor({axleX, kAxleY});
    joint->SetSuspension({kSpringDamping, kSpringHz, 90.0f});
    joint->SetConnectedBody(hub);
    joint->SetUseMotor(true);
    joint->SetMotor({kMotorSpeed, kMotorTorque});
  }
  return body;
}

void PhysicsRaceOurs(benchmark::State& state) {
  using namespace engine;
  RegisterPhysicsTypes();
  Layers::Define(9, "Vehicle 0");
  Layers::Define(10, "Vehicle 1");
  float carX = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    Physics2D::IgnoreLayerCollision(9, 10);
    GameObject::Create("Track")->AddComponent<EdgeCollider2D>()->SetPoints(TrackPoints());
    Rigidbody2D* first = BuildOurCar(9);
    BuildOurCar(10);
    state.ResumeTiming();

    engine->RunFrames(kSteps, kStep);

    state.PauseTiming();
    carX = first->position().x;
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["carX"] = carX;
  state.SetItemsProcessed(state.iterations() * kSteps);
}

// ---- anchor -----------------------------------------------------------------------------------

b2Body* BuildBareCar(b2World& world, uint16 category) {
  b2Filter filter;
  filter.categoryBits = category;
  filter.maskBits = 0x0001 | category;  // the ground and its own parts, not the other car

  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(kStartX, StartY());
  bd.angularDamping = kAngularDrag;
  b2Body* body = world.CreateBody(&bd);
  b2PolygonShape box;
  box.SetAsBox(kBodyWidth / 2, kBodyHeight / 2);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = kBodyMass / (kBodyWidth * kBodyHeight);
  fd.friction = 0.4f;
  fd.filter = filter;
  body->CreateFixture(&fd);

  for (float axleX : kAxleX) {
    bd.position.Set(kStartX + axleX, StartY() + kAxleY);
    b2Body* wheel = world.CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = kWheelRadius;
    fd.shape = &circle;
    fd.density = kWheelMass / (b2_pi * kWheelRadius * kWheelRadius);
    fd.friction = kTyreFriction;
    wheel->CreateFixture(&fd);

    b2WheelJointDef jd;
    jd.bodyA = body;
    jd.bodyB = wheel;
    jd.localAnchorA.Set(axleX, kAxleY);
    jd.localAxisA.Set(0.0f, 1.0f);
    jd.enableMotor = true;
    jd.motorSpeed = engine::Units::DegreesToRadians(kMotorSpeed);
    jd.maxMotorTorque = kMotorTorque;
    b2LinearStiffness(jd.stiffness, jd.damping, kSpringHz, kSpringDamping, body, wheel);
    world.CreateJoint(&jd);
  }
  return body;
}

void PhysicsRaceAnchor(benchmark::State& state) {
  float carX = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world->SetContinuousPhysics(false);
    // Box2D chains collide on the right of their order: list the ground right to left.
    std::vector<b2Vec2> points;
    for (const auto& p : TrackPoints()) points.push_back({p.x, p.y});
    std::reverse(points.begin(), points.end());
    b2ChainShape chain;
    chain.CreateChain(points.data(), static_cast<int32>(points.size()), points.front() + (points.front() - points[1]),
                      points.back() + (points.back() - points[points.size() - 2]));
    b2BodyDef gd;
    world->CreateBody(&gd)->CreateFixture(&chain, 0.0f);
    b2Body* first = BuildBareCar(*world, 0x0002);
    BuildBareCar(*world, 0x0004);
    state.ResumeTiming();

    for (int i = 0; i < kSteps; ++i) world->Step(kStep, 8, 3);

    state.PauseTiming();
    carX = first->GetPosition().x;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["carX"] = carX;
  state.SetItemsProcessed(state.iterations() * kSteps);
}

}  // namespace

BENCHMARK(PhysicsRaceOurs)->Name("PhysicsRace/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsRaceAnchor)->Name("PhysicsRace/anchor")->Unit(benchmark::kMillisecond);
