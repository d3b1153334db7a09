// Speed streaks from the object's own movement: none up to 50 km/h, then a rate that keeps
// growing past 200 km/h while the streaks' speed stops at its maximum.
#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/Units.h"
#include "engine/render/ParticleSystem.h"
#include "vehicles/effects/SpeedParticleEffect.h"

namespace {

struct StreakCase {
  float kmh;
  float rate;
  float startSpeed;
};

TEST(SpeedParticleEffect, RateAndSpeedFollowTheMeasuredSpeed) {
  game::RegisterGameTypes();
  const StreakCase cases[] = {{40.0f, 0.0f, 0.0f}, {49.0f, 0.0f, 0.0f}, {125.0f, 20.0f, 40.0f}, {260.0f, 56.0f, 60.0f}};
  for (const StreakCase& c : cases) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("streaks");
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    go->AddComponent<Vehicles::Effects::SpeedParticleEffect>();
    const float dt = 0.02f;
    for (int i = 0; i < 5; ++i) {
      go->transform().Translate({engine::Units::KmhToUnitsPerSecond(c.kmh) * dt, 0.0f, 0.0f});
      engine.Frame(dt);
    }
    EXPECT_FLOAT_EQ(particles->emission.rateOverTime, c.rate) << c.kmh;
    EXPECT_NEAR(particles->main.startSpeed, c.startSpeed, 1e-3f) << c.kmh;
  }
}

}  // namespace
