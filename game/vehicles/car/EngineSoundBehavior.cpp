/*
 * Turns the car's engine speed and throttle into volumes and pitches for layered audio sources.
 * Deserialize keeps the usable layers, Awake builds the mix from their rpms, and Update smooths
 * the load and passes it to Apply, which moves the sources. Gains and layers are matched by index,
 * so the layers must stay as they are after Awake.
 */
#include "vehicles/car/EngineSoundBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "vehicles/car/CarBehavior.h"

namespace Vehicles::Car {

using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

void EngineSoundBehavior::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("car", car);
  layers.clear();
  r.ForEach("layers", [&](const engine::FieldReader& l, std::size_t) {
    Layer layer;
    l.Read("rpm", layer.rpm);
    l.ReadComponent("onThrottle", layer.onThrottle);
    l.ReadComponent("offThrottle", layer.offThrottle);
    const bool inOrder = layers.empty() || layer.rpm > layers.back().rpm;
    // Written as a negation so that NaN fails too. The mix divides by each rpm and by the gap
    // between neighbours: of 1000, 3000, 2000 the last is dropped.
    if (!(layer.rpm > 0.0f) || !std::isfinite(layer.rpm) || !inOrder) {
      l.Warn("rpm", "a layer needs a positive rpm above the layer before it; this one is left out");
      return;
    }
    layers.push_back(layer);
  });
  r.Read("volume", volume);
  r.Read("loadLerp", loadLerp);
  r.Read("volumeLerp", volumeLerp);
  if (layers.empty()) r.Warn("layers", "an engine sound needs at least one layer; the engine stays silent");
}

void EngineSoundBehavior::Awake() {
  if (!car) car = GetComponent<CarBehavior>();
  std::vector<float> rpms;
  for (const Layer& l : layers) rpms.push_back(l.rpm);
  m_mix = EngineSoundMix(std::move(rpms));
  Apply(0.0f, 0.0f, 0.0f, 1.0f);  // silent until the engine runs
}

void EngineSoundBehavior::Update() {
  const float dt = engine::Time::deltaTime();
  const bool running = car && car->engineOn();
  const float target = running ? Clamp01(car->realAcceleration()) : 0.0f;
  // With dt 0.016 and loadLerp 0.12 the load covers about 13% of the remaining gap; a loadLerp of
  // 0 or less jumps to the target.
  m_load = Lerp(m_load, target, loadLerp > 0.0f ? dt / loadLerp : 1.0f);
  Apply(running ? car->motorRpm() : 0.0f, m_load, running ? Clamp01(volume) : 0.0f,
        volumeLerp > 0.0f ? dt / volumeLerp : 1.0f);
}

void EngineSoundBehavior::Apply(float rpm, float load, float master, float t) {
  m_mix.Mix(rpm, load, m_gains);
  // A frame longer than volumeLerp gives t above 1, which would overshoot the target volume.
  t = Clamp01(t);
  for (std::size_t i = 0; i < layers.size() && i < m_gains.size(); ++i) {
    const auto& g = m_gains[i];
    const std::pair<engine::AudioSource*, float> sources[] = {{layers[i].onThrottle.get(), g.onThrottle},
                                                              {layers[i].offThrottle.get(), g.offThrottle}};
    for (const auto& [source, gain] : sources) {
      // A layer may have just one of its two loops.
      if (!source) continue;
      source->volume = Lerp(source->volume, master * gain, t);
      // A stopped engine leaves the pitch where it was, so the sound fades out rather than down.
      if (rpm > 0.0f) source->pitch = g.pitch;
    }
  }
}

}  // namespace Vehicles::Car
