/*
 * Low-passes one sample per call through two integrators whose state carries over, so each signal
 * needs its own instance, fed in order.
 */
#include "SvFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

double SvFilter::LowPass(double x, double cutoffHz) {
    // The tangent below shoots up towards half the sample rate, so the cutoff stops at 0.45 of it,
    // 19845 Hz at 44100.
    const double fc = std::clamp(cutoffHz, 10.0, m_rate * 0.45);
    const double g = std::tan(std::numbers::pi * fc / m_rate);
    const double v1 = (m_ic1 + g * (x - m_ic2)) / (1.0 + g * (g + m_k));
    const double v2 = m_ic2 + g * v1;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    return v2;
}

}  // namespace sfx
