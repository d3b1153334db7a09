#include "vehicles/car/EngineSoundMix.h"

#include <algorithm>
#include <cmath>

namespace Vehicles::Car {

EngineSoundMix::EngineSoundMix(std::vector<float> layerRpms) : m_rpms(std::move(layerRpms)) {}

void EngineSoundMix::Mix(float rpm, float load, std::vector<LayerGains>& out) const {
  out.assign(m_rpms.size(), LayerGains{});
  if (m_rpms.empty()) return;
  const float on = std::isfinite(load) ? std::clamp(load, 0.0f, 1.0f) : 0.0f;
  const float speed = std::isfinite(rpm) ? std::max(rpm, 0.0f) : 0.0f;
  for (std::size_t i = 0; i < m_rpms.size(); ++i) out[i].pitch = speed / m_rpms[i];

  // The share of each layer: all of the nearest one outside the range, else split between the two
  // layers around the speed by how close it is to each.
  std::vector<float>::const_iterator above = std::upper_bound(m_rpms.begin(), m_rpms.end(), speed);
  auto setShare = [&](std::size_t i, float share) {
    out[i].onThrottle = share * on;
    out[i].offThrottle = share * (1.0f - on);
  };
  if (above == m_rpms.begin()) {
    setShare(0, 1.0f);
  } else if (above == m_rpms.end()) {
    setShare(m_rpms.size() - 1, 1.0f);
  } else {
    const auto hi = static_cast<std::size_t>(above - m_rpms.begin());
    const float t = (speed - m_rpms[hi - 1]) / (m_rpms[hi] - m_rpms[hi - 1]);
    setShare(hi - 1, 1.0f - t);
    setShare(hi, t);
  }
}

}  // namespace Vehicles::Car
