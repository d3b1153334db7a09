// The motorbike stays upright: spin about its forward axis never survives a step, and the lean
// follows the horizontal axis.
#include <gtest/gtest.h>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/MotoPhysics.h"

namespace {

// Instantiates the motorbike template in a fully set up game and checks what its physics component
// does to the rigidbody and the transform over a few frames. One test gives the body a spin
// directly, the other drives the lean through an overridden input axis.
class MotoPhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    // Input is switched on so that the InputSystem looked up below is there for the lean test.
    setup.input = true;
    game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
    input = engine.FindService<engine::InputSystem>();
    auto tpl = engine.resources().Load<engine::ObjectTemplate>("Vehicles/Motorbike");
    ASSERT_TRUE(tpl);
    bike = engine::Instantiate(*tpl);
    ASSERT_NE(bike->GetComponent<MotoPhysics>(), nullptr);
    body = bike->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
  }
  engine::Engine engine;
  engine::InputSystem* input = nullptr;
  engine::GameObject* bike = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(MotoPhysicsTest, SpinAboutTheForwardAxisIsRemovedOthersKept) {
  engine.Frame(0.02f);
  body->SetAngularVelocity({30.0f, 20.0f, 90.0f});
  engine.Frame(0.02f);
  // The inverse rotation turns the world velocity into the bike's own frame, because the spin that
  // must vanish is about the bike's z axis, wherever it points.
  const engine::Vector3 local = engine::Quaternion::Inverse(bike->transform().rotation()) * body->angularVelocity();
  EXPECT_NEAR(local.z, 0.0f, 1e-3f);
  EXPECT_NEAR(local.x, 30.0f, 0.5f);  // the body's angular drag takes a little
  EXPECT_NEAR(local.y, 20.0f, 0.5f);
}

TEST_F(MotoPhysicsTest, LeanFollowsTheHorizontalAxis) {
  struct Case {
    float axis;
    float lean;  // degrees, as Euler z in [0, 360)
  };
  // Full axis leans the bike 30 degrees against its sign: 1 gives -30, read as 330, and 0.5 gives
  // -15, read as 345.
  for (Case c : {Case{0.0f, 0.0f}, Case{1.0f, 330.0f}, Case{-1.0f, 30.0f}, Case{0.5f, 345.0f}}) {
    input->SetAxisOverride("Horizontal", c.axis);
    engine.RunFrames(3, 0.02f);
    float z = bike->transform().eulerAngles().z;
    // An upright bike can read as just under 360 through rounding, which would miss the expected
    // 0.
    if (z > 359.99f) z = 0.0f;
    EXPECT_NEAR(z, c.lean, 1e-2f) << c.axis;
  }
}

}  // namespace
