/*
 * Drives particle systems with fixed frames on a recording backend and checks counts, motion,
 * colour and the quads drawn. The fixture installs the render system and a camera, Make builds a
 * system with known settings, and Run advances the engine, which both ages particles and draws
 * them. Tests that need exact particles turn off play on awake and call Emit themselves, then step
 * with Run or, where no drawing is needed, with Simulate. Settings are read at emission, so speed,
 * lifetime and rotation are set before Emit.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

class Particles : public ::testing::Test {
 protected:
  // The view is 2 * 100 units high on a surface of 200 pixels, which gives one pixel per world
  // unit. Quad corners can therefore be compared with world sizes directly.
  void SetUp() override {
    system = &RenderSystem::Install(engine, std::make_unique<NullRenderBackend>(200, 200));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
    cam->orthographicSize = 100.0f;
  }
  // With these defaults particles stay where they are emitted and live ten seconds, longer than
  // the counting tests run, so a count changes only through emission, the cap or an explicit
  // clear.
  ParticleSystem* Make(bool playOnAwake = true) {
    // Template-like set-up: fields are filled in before the system wakes up.
    auto* go = GameObject::Create("ps");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = playOnAwake;
    ps->main.startLifetime = 10.0f;
    ps->main.startSpeed = 0.0f;
    ps->emission.rateOverTime = 10.0f;
    go->SetActive(true);
    return ps;
  }
  // Each frame is a sixtieth of a second, so 60 frames make one second.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  }
  Engine engine;
  RenderSystem* system = nullptr;
};

TEST_F(Particles, EmitsAtTheRateOverTime) {
  struct Case {
    float rate;
    int frames;
    // Expected counts are rate times seconds, rounded down: 25 per second for 30 frames is 12.5,
    // so 12. Ten per second for 5 frames is 0.83, so none yet, while 6 frames reach one particle
    // exactly; rounding in the summed time must not delay it.
    int expected;
  } cases[] = {{10.0f, 120, 20}, {10.0f, 5, 0}, {10.0f, 6, 1}, {60.0f, 60, 60}, {25.0f, 30, 12}, {0.0f, 60, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " per second for " + std::to_string(c.frames) + " frames");
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = c.rate;
    Run(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
    Object::Destroy(&ps->gameObject());
    // A frame after Destroy lets the engine drop the old system before the next case makes its
    // own.
    Run(1);
  }
}

TEST_F(Particles, StopPlayAndTheCap) {
  ParticleSystem* ps = Make(false);
  EXPECT_FALSE(ps->isPlaying());
  Run(60);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Run(60);
  EXPECT_EQ(ps->particleCount(), 10);
  // Without an argument Stop ends emission only. The ten particles are at most two seconds old
  // after the next run, well within their ten-second life; Stop(true) removes them at once.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  Run(60);
  EXPECT_EQ(ps->particleCount(), 10);  // the living ones play out
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);

  // Emit obeys the cap as well: of the 8 requested, 5 are made.
  ps->main.maxParticles = 5;
  ps->Emit(8);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->main.startLifetime = 0.5f;
  ps->Clear();
  ps->Emit(3);
  // The system is stopped, yet its particles must still age and die: 31 frames are about 0.517 s
  // against a life of 0.5 s.
  Run(31);  // a little over half a second
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, FadeWithAgeAndDrawFaded) {
  ParticleSystem* ps = Make(false);
  ps->main.startLifetime = 2.0f;
  ps->main.startColor = Color(1, 0.5f, 0, 0.8f);
  ps->Emit(1);
  Run(60);  // one second: half the life
  ASSERT_EQ(ps->particleCount(), 1);
  const auto& p = ps->particles()[0];
  // Only alpha fades with age: 0.8 at the start times the remaining half of the life gives 0.4,
  // while green keeps its 0.5.
  EXPECT_NEAR(ps->CurrentColor(p).a, 0.4f, 0.01f);
  EXPECT_FLOAT_EQ(ps->CurrentColor(p).g, 0.5f);

  auto& backend = static_cast<NullRenderBackend&>(system->backend());
  // Sixty frames have been drawn, so a count of one holds only if calls() lists the latest frame
  // alone.
  int quads = 0;
  for (const auto& call : backend.calls()) {
    if (call.kind != NullRenderBackend::Kind::Quad) continue;
    ++quads;
    EXPECT_EQ(call.texture, ParticleSystemRenderer::DefaultTexture().get());
    EXPECT_NEAR(call.quad.color.a, 0.4f, 0.01f);
  }
  EXPECT_EQ(quads, 1);
}

TEST_F(Particles, EmitAtTheCurrentPositionAlongTheForwardAxisWithGravity) {
  ParticleSystem* ps = Make(false);
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->main.startSpeed = 2.0f;
  ps->shape.angle = 0.0f;
  ps->transform().SetPosition({5, 2, 0});
  ps->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // forward is +x
  ps->Emit(1);
  ps->transform().SetPosition({-50, 0, 0});  // world particles stay behind
  // Half a second at speed 2 moves the particle one unit along +x from its emission point, from 5
  // to 6, wherever the object has gone since.
  ps->Simulate(0.5f);
  Vector3 at = ps->WorldPosition(ps->particles()[0]);
  EXPECT_NEAR(at.x, 6.0f, 1e-4f);
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);

  ps->Clear();
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
  ps->main.startSpeed = 0.0f;
  ps->main.gravityModifier = 1.0f;
  ps->transform().SetRotation(Quaternion::identity());
  ps->Emit(1);
  // One whole step of a second: gravity changes the velocity first and the new velocity then moves
  // the particle, hence a fall of 9.81. The exact formula, or many small steps, would give about
  // 4.9.
  ps->Simulate(1.0f);
  ps->transform().SetPosition({10, 0, 0});  // local particles move with the object
  at = ps->WorldPosition(ps->particles()[0]);
  EXPECT_NEAR(at.x, 10.0f, 1e-4f);
  EXPECT_NEAR(at.y, -9.81f, 1e-3f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 1e-4f);
}

TEST_F(Particles, ConeSpreadsWithinItsAngle) {
  ParticleSystem* ps = Make(false);
  ps->main.startSpeed = 1.0f;
  ps->shape.angle = 30.0f;
  ps->Emit(200);
  float widest = 0.0f;
  for (const auto& p : ps->particles()) widest = std::max(widest, Vector3::Angle(p.velocity, Vector3::forward()));
  EXPECT_LE(widest, 30.0f + 1e-3f);
  // The lower bound catches a cone that is too narrow; with 200 particles some must come out well
  // beyond 20 degrees.
  EXPECT_GT(widest, 20.0f);
}

// One pixel per world unit, screen y down: a particle's quad lies along its velocity as seen on
// screen, `length` long and `width` across, whether it moves in world or in local space.
TEST_F(Particles, StretchedParticlesLieAlongTheirVelocity) {
  struct Case {
    const char* name;
    ParticleSystemRenderer::RenderMode mode;
    ParticleSystem::SimulationSpace space;
    Vector3 objectEuler;  // the object's rotation; it emits along its forward axis
    float speed;
    // A stretched quad's length is size * lengthScale + speed * velocityScale: 2 * 3 + 4 * 0.5 =
    // 8, 11 at speed 10, and 6 at rest. A billboard ignores both scales and stays 2 by 2.
    float length, width;
  } cases[] = {
      {"square billboard", ParticleSystemRenderer::RenderMode::Billboard, ParticleSystem::SimulationSpace::World,
       {-30, 90, 0}, 4.0f, 2.0f, 2.0f},
      {"along +x", ParticleSystemRenderer::RenderMode::Stretch, ParticleSystem::SimulationSpace::World, {0, 90, 0},
       4.0f, 8.0f, 2.0f},
      {"upwards, local", ParticleSystemRenderer::RenderMode::Stretch, ParticleSystem::SimulationSpace::Local,
       {-90, 0, 0}, 4.0f, 8.0f, 2.0f},
      {"slanted backwards", ParticleSystemRenderer::RenderMode::Stretch, ParticleSystem::SimulationSpace::World,
       {-30, -90, 0}, 10.0f, 11.0f, 2.0f},
      {"at rest lies along x", ParticleSystemRenderer::RenderMode::Stretch, ParticleSystem::SimulationSpace::World,
       {0, 90, 0}, 0.0f, 6.0f, 2.0f},
  };
  auto& backend = static_cast<NullRenderBackend&>(system->backend());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = Make(false);
    ps->main.simulationSpace = c.space;
    ps->main.startSpeed = c.speed;
    ps->main.startSize = 2.0f;
    ps->shape.angle = 0.0f;
    ps->transform().SetRotation(Quaternion::Euler(c.objectEuler));
    ParticleSystemRenderer* renderer = ps->renderer();
    ASSERT_NE(renderer, nullptr);
    renderer->renderMode = c.mode;
    renderer->lengthScale = 3.0f;
    renderer->velocityScale = 0.5f;
    ps->Emit(1);
    Run(1);
    // Points into the backend's own list of calls, so it is used up before another frame runs.
    const NullRenderBackend::DrawCall* drawn = nullptr;
    for (const auto& call : backend.calls())
      if (call.kind == NullRenderBackend::Kind::Quad) drawn = &call;
    ASSERT_NE(drawn, nullptr);
    const Vector2* q = drawn->quad.corners;
    // The picture's x axis runs from corner 0 to 1; the velocity on screen has y flipped.
    Vector3 v = Quaternion::Euler(c.objectEuler) * Vector3::forward();
    // For the slanted case v is about (-0.87, 0.5, 0), so on screen the quad points along (-0.87,
    // -0.5). The moving stretched cases all head across the view with no depth, so their length is
    // not foreshortened.
    Vector2 dir = c.mode == ParticleSystemRenderer::RenderMode::Stretch && c.speed > 0.0f
                      ? Vector2{v.x, -v.y}.normalized()
                      : Vector2{1.0f, 0.0f};
    Vector2 along = q[1] - q[0], across = q[2] - q[1];
    EXPECT_NEAR(along.x, dir.x * c.length, 1e-3f);
    EXPECT_NEAR(along.y, dir.y * c.length, 1e-3f);
    EXPECT_NEAR(across.magnitude(), c.width, 1e-3f);
    EXPECT_NEAR(Vector2::Dot(along, across), 0.0f, 1e-3f);
    EXPECT_LT((q[3] - q[0] - across).magnitude(), 1e-3f);  // a rectangle, not a skewed quad
    Object::Destroy(&ps->gameObject());
    Run(1);
  }
}

}  // namespace
}  // namespace engine
