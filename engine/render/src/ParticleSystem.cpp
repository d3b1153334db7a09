/*
 * Emits, moves, ages and removes particles, and works out their current look. Awake makes sure a
 * renderer exists, seeds the random numbers and may start playing; Simulate then advances the
 * living particles before it emits new ones. Positions and velocities are held in local or world
 * space as main.simulationSpace says, and WorldPosition and WorldVelocity hide the difference.
 * Stopping ends emission only, so living particles run out their lifetime unless they are cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Units.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Guards the emission count against float drift (10 per second for 2 s must give 20).
constexpr double kCarryEpsilon = 1e-6;
}  // namespace

void ParticleSystem::Awake() {
  if (!GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
  // Seeding from the instance id keeps systems that start together from all showing the same
  // pattern.
  m_random.seed(std::uint32_t(instanceId() * 2654435761u + 1u));
  if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Play on a running system changes nothing; only a stopped one starts its clock and carry
  // afresh.
  if (!m_playing) {
    m_playing = true;
    m_playTime = 0.0f;
    m_emitCarry = 0.0;
  }
}

void ParticleSystem::Stop(bool clear) {
  m_playing = false;
  if (clear) Clear();
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap new particles are dropped without notice, and a negative cap counts as zero.
  if (int(m_particles.size()) >= std::max(0, main.maxParticles)) return;
  Particle p;
  // A direction inside the cone around local forward (+z).
  float half = shape.enabled ? Units::DegreesToRadians(std::clamp(shape.angle, 0.0f, 90.0f)) : 0.0f;
  // The square root spreads directions evenly across the cone; without it they would crowd around
  // the axis. With the shape disabled half is 0 and each particle flies straight along +z.
  float theta = half * std::sqrt(Random01());
  float phi = Random01() * 6.28318530718f;
  Vector3 dir{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
  if (main.simulationSpace == SimulationSpace::World) {
    // In world space the start is fixed at birth, so a moving emitter leaves its particles behind.
    // In local space they start at the origin and follow the transform.
    p.position = transform().position();
    p.velocity = transform().rotation() * dir * main.startSpeed;
  } else {
    p.velocity = dir * main.startSpeed;
  }
  p.color = main.startColor;
  p.size = main.startSize;
  // The small minimum keeps the later age / lifetime from dividing by zero.
  p.lifetime = std::max(main.startLifetime, 1e-3f);
  m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) return;
  // This is the velocity change for the whole step, already multiplied by dt: modifier 1 and 0.02
  // s give -0.1962 in y.
  Vector3 gravity{0.0f, -kGravity * main.gravityModifier * dt, 0.0f};
  if (main.simulationSpace == SimulationSpace::Local && main.gravityModifier != 0.0f) {
    // Gravity points down in the world, so local velocities need it turned into the object's own
    // axes.
    gravity = transform().InverseTransformDirection(gravity);
  }
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity += gravity;
    // Position uses the velocity just updated, so gravity acts within the same step.
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees room under the cap. Particles emitted below
  // are first moved in the next step.
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    m_particles.end());

  if (!m_playing) return;
  m_playTime += dt;
  // The step that passes the duration emits nothing; one that ends exactly on it still does.
  if (!main.loop && m_playTime > main.duration) {
    m_playing = false;
    return;
  }
  if (!emission.enabled || emission.rateOverTime <= 0.0f) return;
  // The fraction left over is carried on: rate 10 with steps of 0.25 s adds 2.5, so 2 are emitted
  // and 0.5 stays, and the next step emits 3.
  m_emitCarry += double(emission.rateOverTime) * double(dt);
  int n = int(std::floor(m_emitCarry + kCarryEpsilon));
  // The epsilon can round the count up past the carry, hence the floor at zero.
  m_emitCarry = std::max(0.0, m_emitCarry - n);
  // The cap makes the rest of a long step's emission pointless.
  n = std::min(n, std::max(0, main.maxParticles));
  Emit(n);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.velocity : transform().TransformVector(p.velocity);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  Color c = p.color;
  // endAlpha is a factor reached at the end of life: with 0.2, a particle halfway through has 1 -
  // 0.8 * 0.5 = 0.6 of its starting alpha.
  c.a *= 1.0f + (overLifetime.endAlpha - 1.0f) * t;
  return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // With endSize 2, a quarter of the lifetime gives 1.25 times the starting size.
  return p.size * (1.0f + (overLifetime.endSize - 1.0f) * t);
}

void ParticleSystem::Deserialize(const FieldReader& reader) {
  // Each section is optional, and one that is missing leaves its settings as they were.
  if (reader.Has("main")) {
    FieldReader r = reader.Child("main");
    r.Read("duration", main.duration);
    r.Read("loop", main.loop);
    r.Read("playOnAwake", main.playOnAwake);
    r.Read("startLifetime", main.startLifetime);
    r.Read("startSpeed", main.startSpeed);
    r.Read("startSize", main.startSize);
    r.Read("startColor", main.startColor);
    r.Read("gravityModifier", main.gravityModifier);
    r.Read("maxParticles", main.maxParticles);
    r.ReadEnum("simulationSpace", main.simulationSpace, kSimulationSpaceNames);
  }
  if (reader.Has("emission")) {
    FieldReader r = reader.Child("emission");
    r.Read("enabled", emission.enabled);
    r.Read("rateOverTime", emission.rateOverTime);
  }
  if (reader.Has("shape")) {
    FieldReader r = reader.Child("shape");
    r.Read("enabled", shape.enabled);
    r.Read("angle", shape.angle);
  }
  if (reader.Has("overLifetime")) {
    FieldReader r = reader.Child("overLifetime");
    r.Read("endAlpha", overLifetime.endAlpha);
    r.Read("endSize", overLifetime.endSize);
  }
}

}  // namespace engine
