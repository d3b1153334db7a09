/*
 * Turns a block of samples into a power spectrum and answers questions about it. The constructor
 * windows and pads the input, runs Fft on it and keeps the squared magnitudes; the query methods
 * then only read that stored result. The powers are not scaled by length or window, so they are
 * useful for ratios and positions, not as absolute levels. RmsDb stands apart and works on the
 * samples directly.
 */
#include "FrequencyAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace sfx {
namespace {

// In-place radix-2 transform; the size must be a power of two. The first loop puts elements in
// bit-reversed order, with i < j so that each pair is swapped once: for 8 points, 1 trades with 4
// and 3 with 6.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

FrequencyAnalysis::FrequencyAnalysis(const float* samples, std::size_t count, int rate, std::size_t minSize) {
    // Leaves the spectrum empty and the bin width zero; the queries then return 0.
    if (count == 0 || rate <= 0) return;
    std::size_t n = 1;
    while (n < count || n < minSize) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < count; ++i) {
        const double w = count > 1 ? 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count - 1)) : 1.0;
        a[i] = samples[i] * w;
    }
    Fft(a);
    m_binHz = static_cast<double>(rate) / static_cast<double>(n);
    // The input is real, so the upper half of the transform mirrors the lower and is dropped.
    m_power.resize(n / 2 + 1);
    for (std::size_t i = 0; i < m_power.size(); ++i) m_power[i] = std::norm(a[i]);
}

double FrequencyAnalysis::Centroid(double loHz) const {
    double sum = 0.0, weighted = 0.0;
    for (std::size_t i = 0; i < m_power.size(); ++i) {
        const double hz = static_cast<double>(i) * m_binHz;
        if (hz < loHz) continue;
        sum += m_power[i];
        weighted += m_power[i] * hz;
    }
    return sum > 0.0 ? weighted / sum : 0.0;
}

double FrequencyAnalysis::StrongestLine(double loHz, double hiHz) const {
    if (m_power.size() < 3) return 0.0;
    // Keeps a neighbour on both sides of the best bin, which the parabola reads below.
    const auto lo = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(loHz / m_binHz)));
    const auto hi = std::min(m_power.size() - 2, static_cast<std::size_t>(hiHz / m_binHz));
    if (lo > hi) return 0.0;
    std::size_t best = lo;
    for (std::size_t i = lo; i <= hi; ++i)
        if (m_power[i] > m_power[best]) best = i;
    // A parabola through the peak and its neighbours (in decibels) places the line between bins.
    const auto db = [&](std::size_t i) { return 10.0 * std::log10(m_power[i] + 1e-30); };
    const double l = db(best - 1), c = db(best), r = db(best + 1);
    const double den = l - 2.0 * c + r;
    // With l = -6, c = 0 and r = -2, den is -8 and the shift is 0.25 bin towards r. A maximum at
    // the edge of the range may not be a true peak, hence the test and the clamp.
    const double shift = den < 0.0 ? std::clamp(0.5 * (l - r) / den, -0.5, 0.5) : 0.0;
    return (static_cast<double>(best) + shift) * m_binHz;
}

double FrequencyAnalysis::ShareAbove(double hz) const {
    double total = 0.0, above = 0.0;
    for (std::size_t i = 0; i < m_power.size(); ++i) {
        total += m_power[i];
        if (static_cast<double>(i) * m_binHz > hz) above += m_power[i];
    }
    return total > 0.0 ? above / total : 0.0;
}

double RmsDb(const float* samples, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    if (count == 0 || sum <= 0.0) return -std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(sum / static_cast<double>(count));
}

}  // namespace sfx
