/*
 * Drives a car's exhaust effects from the car's state. Awake turns the deserialized templates and
 * clips into child objects and looks up the car above, so Deserialize has to come first. Update
 * then reads the car each frame, sets the smoke rate, calls Backfire on a sharp lift-off and
 * switches the nitro flame; without a car it does nothing.
 */
#include "vehicles/effects/CarExhaustParticles.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "vehicles/car/CarBehavior.h"

namespace Vehicles::Effects {

void CarExhaustParticles::Deserialize(const engine::FieldReader& r) {
  r.ReadAsset("smokeParticleTemplate", smokeParticleTemplate);
  r.ReadAsset("fireParticleTemplate", fireParticleTemplate);
  r.ReadAsset("nitroParticleTemplate", nitroParticleTemplate);
  r.ReadAssetArray("backfireSounds", backfireSounds);
  r.ReadAsset("backfireOutput", backfireOutput);
}

// Null means either no template or a template without a particle system; only the second is
// logged, and the users of the result check for null.
engine::ParticleSystem* CarExhaustParticles::Spawn(const std::shared_ptr<engine::ObjectTemplate>& tpl,
                                                   const char* what) {
  if (!tpl) return nullptr;
  engine::GameObject* go = engine::Instantiate(*tpl, transform().position(), transform().rotation(), &transform());
  // The local pose is reset after parenting, so the effect sits exactly on this object at its
  // scale, whatever the template's root carries.
  go->transform().SetLocalPosition({});
  go->transform().SetLocalRotation(engine::Quaternion::identity());
  go->transform().SetLocalScale(engine::Vector3::one());
  auto* ps = go->GetComponentInChildren<engine::ParticleSystem>();
  if (!ps) {
    engine::Log::Warning(std::string("CarExhaustParticles: the ") + what + " template has no particle system");
    return nullptr;
  }
  // Drawn on the car's own layer, so the flames sit with the car and not behind the scenery.
  auto* carRenderer = transform().root().gameObject().GetComponentInChildren<engine::Renderer>();
  // The new effect already hangs below the same root, so the search can find the effect's own
  // renderer; then there is no car layer to copy.
  if (carRenderer && ps->renderer() && carRenderer != ps->renderer())
    ps->renderer()->sortingLayerName = carRenderer->sortingLayerName;
  return ps;
}

void CarExhaustParticles::Awake() {
  smokeParticle = Spawn(smokeParticleTemplate, "smoke");
  fireParticle = Spawn(fireParticleTemplate, "fire");
  nitroParticle = Spawn(nitroParticleTemplate, "nitro");
  for (const auto& clip : backfireSounds) {
    // Empty slots are skipped, so backfireAudios can be shorter than backfireSounds; pick a sound
    // by the size of backfireAudios.
    if (!clip) continue;
    auto* go = engine::GameObject::Create("Audio clip", &transform());
    go->transform().SetLocalPosition({});
    go->transform().SetLocalRotation(engine::Quaternion::identity());
    go->transform().SetLocalScale(engine::Vector3::one());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->outputAudioMixerGroup = backfireOutput;
    backfireAudios.push_back(source);
  }
  carBehavior = GetComponentInParent<Car::CarBehavior>();
  if (!carBehavior) engine::Log::Warning("CarExhaustParticles: no car above " + gameObject().name());
}

void CarExhaustParticles::Backfire() {
  if (fireParticle) fireParticle->Play();
  // An empty list has no index to draw, hence the check; the flame, the time stamp and the count
  // do not depend on a sound.
  if (!backfireAudios.empty())
    if (auto* sound = backfireAudios[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(backfireAudios.size())))].get())
      sound->Play();
  lastFireEmission = engine::Time::time();
  ++m_backfires;
}

void CarExhaustParticles::Update() {
  if (!carBehavior) return;
  const float dt = engine::Time::deltaTime();
  const float x = carBehavior->accelerationRatio * carBehavior->realAcceleration();
  // With x at 0 the smoke idles at 10 particles per second, at 0.5 it gives 25 and at 1 it gives
  // 40.
  if (smokeParticle) smokeParticle->emission.rateOverTime = 10.0f + 30.0f * x;
  // The allowed drop scales with the frame time: at dt 0.02 it is about 0.033, so x falling from
  // 1.0 to 0.95 is a lift-off and to 0.98 is not. With dt at 0 any drop would pass, so such frames
  // are excluded.
  const bool liftOff = dt > 0.0f && x - lastAcceleration < -dt * kLiftOffDropPerSecond;
  if (carBehavior->turbo && liftOff && engine::Time::time() - lastFireEmission >= kBackfireInterval) Backfire();
  // Stored on every frame, after the comparison, so the next drop is measured over one frame only.
  lastAcceleration = x;
  if (nitroParticle) {
    const bool burning = carBehavior->useNitro && carBehavior->remainingNitro() > 0.0f;
    // Play and Stop are called only on a change of state, not again on every burning frame.
    if (burning && !nitroParticle->isPlaying()) nitroParticle->Play();
    if (!burning && nitroParticle->isPlaying()) nitroParticle->Stop();
  }
}

}  // namespace Vehicles::Effects
