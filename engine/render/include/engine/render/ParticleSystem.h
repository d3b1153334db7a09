#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"

namespace engine {

class ParticleSystemRenderer;

/// A small CPU particle system: particles leave the object's position in a cone around its
/// forward axis, fall with gravity, fade and die. The render system simulates every particle
/// system once per frame after the after-frame updates and draws them through the
/// ParticleSystemRenderer on the same object (added on creation when missing).
class ParticleSystem : public Component {
 public:
  enum class SimulationSpace { Local, World };
  static constexpr EnumName<SimulationSpace> kSimulationSpaceNames[] = {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}};

  struct MainModule {
    /// Seconds of emission of a system that does not loop.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    /// World units per second along the emission direction.
    float startSpeed = 5.0f;
    /// World units across.
    float startSize = 1.0f;
    Color startColor = Color::white();
    /// Times the 2D gravity (9.81 units/s^2 downward).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    /// Local particles move with the object; world ones stay where they were emitted.
    SimulationSpace simulationSpace = SimulationSpace::Local;
  };
  struct EmissionModule {
    bool enabled = true;
    /// Particles per second while playing.
    float rateOverTime = 10.0f;
  };
  struct ShapeModule {
    bool enabled = true;
    /// Half-angle of the cone in degrees around the forward axis; 0 emits straight ahead.
    float angle = 25.0f;
  };
  struct LifetimeModule {
    /// Alpha factor at the end of life (linear from 1); 0 fades out.
    float endAlpha = 0.0f;
    /// Size factor at the end of life (linear from 1).
    float endSize = 1.0f;
  };
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;
    float size = 1.0f;
    float lifetime = 1.0f;
    float age = 0.0f;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  LifetimeModule overLifetime;

  void Awake() override;

  void Play();
  /// Stops emitting; living particles play out unless `clear`.
  void Stop(bool clear = false);
  bool isPlaying() const { return m_playing; }
  /// Emits `count` particles now at the current position, playing or not.
  void Emit(int count);
  void Clear() { m_particles.clear(); }
  /// Advances the particles by `dt` seconds and emits by the rate while playing.
  void Simulate(float dt);

  int particleCount() const { return int(m_particles.size()); }
  const std::vector<Particle>& particles() const { return m_particles; }
  Vector3 WorldPosition(const Particle& p) const;
  /// World units per second, in world axes whatever the simulation space.
  Vector3 WorldVelocity(const Particle& p) const;
  /// The particle's colour now: start colour faded by age.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  ParticleSystemRenderer* renderer() const;
  void Seed(std::uint32_t seed) { m_random.seed(seed); }

  /// Reads "main", "emission", "shape" and "overLifetime" records with the fields above
  /// ("simulationSpace": 0 local, 1 world).
  void Deserialize(const FieldReader& reader) override;

 private:
  void EmitOne();
  float Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random); }

  std::vector<Particle> m_particles;
  double m_emitCarry = 0.0;
  float m_playTime = 0.0f;
  bool m_playing = false;
  std::minstd_rand m_random{12345u};
};

}  // namespace engine
