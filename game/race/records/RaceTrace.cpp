/*
 * Appends samples in clock order and later searches them for the moment a distance was reached.
 * CrossingAt returns the first sample at or past that distance, blended with the one before it.
 */
#include "race/records/RaceTrace.h"

namespace Records {

void RaceTrace::Add(const Sample& sample) {
  if (!m_samples.empty() && sample.time < m_samples.back().time) return;
  m_samples.push_back(sample);
}

void RaceTrace::MarkThrottle(float time) {
  if (!m_firstThrottle) m_firstThrottle = time;
}

std::optional<RaceTrace::Crossing> RaceTrace::CrossingAt(float distance) const {
  for (std::size_t i = 0; i < m_samples.size(); ++i) {
    const Sample& b = m_samples[i];
    if (b.distance < distance) continue;
    if (i == 0) return Crossing{b.time, b.speed};  // already past it at the first frame
    const Sample& a = m_samples[i - 1];
    const float span = b.distance - a.distance;
    // With samples at 400 and 404, a distance of 401 gives f = 0.25.
    const float f = span > 0.0f ? (distance - a.distance) / span : 1.0f;
    return Crossing{a.time + f * (b.time - a.time), a.speed + f * (b.speed - a.speed)};
  }
  return std::nullopt;
}

}  // namespace Records
