#pragma once
// How loud and how fast each recorded layer of an engine sound plays at an engine speed and load.
// The two layers around the speed crossfade linearly in rpm, so their gains always sum to one;
// within a layer the load splits the gain between its on- and off-throttle loops. Each layer plays
// at rpm / its recorded rpm, so it stays in tune with the engine.

#include <vector>

namespace Vehicles::Car {

class EngineSoundMix {
 public:
  struct LayerGains {
    float onThrottle = 0.0f;   // gain of the layer's on-throttle loop, 0..1
    float offThrottle = 0.0f;  // gain of its off-throttle loop, 0..1
    float pitch = 1.0f;        // playback speed factor
  };

  /// The recorded rpm of each layer, ascending and positive (the caller keeps them so).
  explicit EngineSoundMix(std::vector<float> layerRpms);

  /// Fills `out` with one entry per layer for the engine at `rpm` and `load` (0 coasting .. 1 full
  /// throttle, limited to that range). Below the lowest layer and above the highest, that layer plays
  /// alone. Reuses `out`'s storage so a frame allocates nothing.
  void Mix(float rpm, float load, std::vector<LayerGains>& out) const;

  const std::vector<float>& layerRpms() const { return m_rpms; }

 private:
  std::vector<float> m_rpms;
};

}  // namespace Vehicles::Car
