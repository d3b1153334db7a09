// One frame of the effects preview: a car revving, launching, shifting and burning nitro on the
// desert strip, followed by the race camera. "ours" runs it with every vehicle effect on (smoke,
// backfires, nitro flame, tyre smoke, lights, under-glow, spinners, speed streaks, the nitro glow,
// the shift lights, the wind and the camera pulse); "anchor" runs the same frames with the
// effects' components and their particle systems removed. Every few seconds of game time the
// scene starts over (untimed), so both measure the same stretch of the run.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "cameras/GearShiftEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderBackends.h"
#include "engine/setup/EngineSetup.h"
#include "modes/AppEngine.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/effects/BottomLightsController.h"
#include "vehicles/effects/CarExhaustParticles.h"
#include "vehicles/effects/CarLight.h"
#include "vehicles/effects/GearShiftSignals.h"
#include "vehicles/effects/SpeedParticleEffect.h"
#include "vehicles/effects/UINitroParticleEffect.h"
#include "vehicles/effects/WheelSpinnerBehavior.h"
#include "vehicles/effects/WindSoundEffect.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// The map preview puts the car down on its second frame; the effects set up on the next ones.
constexpr int kSetUpFrames = 5;
// Eight seconds: the line, the launch, the shifts and the nitro from third gear.
constexpr int kRunFrames = 480;

engine::EngineSetup Setup() {
  engine::EngineSetup setup;
  setup.render = engine::CreateSoftwareBackend(kWidth, kHeight);
  setup.audio = engine::AudioChoice::Silent;
  setup.ui = true;
  setup.store = engine::StoreChoice::InMemory;  // the game's settings read the player's state
  return setup;
}

template <typename T>
void DestroyAll(const engine::Engine& engine) {
  for (T* component : engine.FindObjectsOfType<T>(true)) engine::Object::Destroy(component);
}

// Removes the effects' components and every particle system on the car or the camera.
void RemoveEffects(engine::Engine& engine) {
  namespace fx = Vehicles::Effects;
  DestroyAll<fx::CarExhaustParticles>(engine);
  DestroyAll<fx::CarLight>(engine);
  DestroyAll<fx::BottomLightsController>(engine);
  DestroyAll<fx::WheelSpinnerBehavior>(engine);
  DestroyAll<fx::SpeedParticleEffect>(engine);
  DestroyAll<fx::UINitroParticleEffect>(engine);
  DestroyAll<fx::GearShiftSignals>(engine);
  DestroyAll<fx::WindSoundEffect>(engine);
  DestroyAll<Cameras::GearShiftEffect>(engine);
  auto* car = engine.FindObjectOfType<Vehicles::Car::CarBehavior>();
  engine::Camera* camera = engine::Camera::main();
  for (auto* ps : engine.FindObjectsOfType<engine::ParticleSystem>(true)) {
    const engine::Transform& at = ps->transform();
    const bool onCar = car && at.IsChildOf(car->transform());
    const bool onCamera = camera && at.IsChildOf(camera->transform());
    if (!onCar && !onCamera) continue;
    if (auto* renderer = ps->renderer()) engine::Object::Destroy(renderer);
    engine::Object::Destroy(ps);
  }
}

class Preview {
 public:
  explicit Preview(bool withEffects) : m_withEffects(withEffects) {}

  void Frame() {
    m_app.engine().Frame(kFrame);
    if (++m_frame == kRunFrames) m_restartDue = true;
  }
  bool restartDue() const { return m_restartDue; }

  /// Loads the scene afresh; false, with the reason in `error`, when it cannot be loaded.
  bool Restart(std::string& error) {
    std::ostringstream err;
    if (!m_app.LoadScene("effects_preview", err)) {
      error = "effects_preview: " + err.str();
      return false;
    }
    m_app.engine().RunFrames(kSetUpFrames, kFrame);
    if (!m_withEffects) {
      RemoveEffects(m_app.engine());
      m_app.engine().RunFrames(1, kFrame);  // the destruction happens at the frame's end
    }
    m_frame = 0;
    m_restartDue = false;
    return true;
  }

 private:
  app::AppEngine m_app{Setup()};
  bool m_withEffects;
  int m_frame = 0;
  bool m_restartDue = false;
};

void Run(benchmark::State& state, bool withEffects) {
  Preview preview(withEffects);
  std::string error;
  if (!preview.Restart(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    preview.Frame();
    if (preview.restartDue()) {
      state.PauseTiming();
      const bool restarted = preview.Restart(error);
      state.ResumeTiming();
      if (!restarted) {
        state.SkipWithError(error.c_str());
        break;
      }
    }
  }
}

void VehicleEffectsFrameOurs(benchmark::State& state) { Run(state, true); }
void VehicleEffectsFrameAnchor(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(VehicleEffectsFrameOurs)->Name("VehicleEffectsFrame/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(VehicleEffectsFrameAnchor)->Name("VehicleEffectsFrame/anchor")->Unit(benchmark::kMillisecond);
