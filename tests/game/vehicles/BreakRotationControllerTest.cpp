// A calliper inside a turning wheel keeps no rotation of its own after the frame, whatever the
// wheel's angle, while it still follows the wheel's position.
#include <gtest/gtest.h>

#include <cmath>

#include "GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "vehicles/BreakRotationController.h"

namespace {

TEST(BreakRotationController, TheCalliperStaysUprightInATurningWheel) {
  game::RegisterGameTypes();
  engine::Engine engine;
  auto* wheel = engine::GameObject::Create("wheel");
  auto* caliper = engine::GameObject::Create("caliper", &wheel->transform());
  caliper->transform().SetLocalPosition({0.1f, 0.2f, 0.0f});
  caliper->AddComponent<Vehicles::BreakRotationController>();
  for (float degrees : {37.0f, -120.0f, 181.0f}) {
    wheel->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    engine.Frame(0.02f);
    const engine::Quaternion q = caliper->transform().rotation();
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f) << degrees;
    EXPECT_NEAR(q.z, 0.0f, 1e-5f) << degrees;
    // the wheel's turn still carries the calliper around the axle
    const engine::Vector3 expected = engine::Quaternion::Euler(0.0f, 0.0f, degrees) * engine::Vector3{0.1f, 0.2f, 0.0f};
    EXPECT_NEAR(caliper->transform().position().x, expected.x, 1e-5f) << degrees;
    EXPECT_NEAR(caliper->transform().position().y, expected.y, 1e-5f) << degrees;
  }
}

}  // namespace
