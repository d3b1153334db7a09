/*
 * Computes second-order filter coefficients and runs them one sample at a time. The three
 * factories share the terms from Prepare and the same feedback pair, and differ only in the
 * feed-forward part. All coefficients are divided by a0 in advance, so Process needs no further
 * scaling.
 */
#include "Biquad.h"

#include <cmath>
#include <numbers>

namespace sfx {
namespace {

struct Terms {
    double cosw, alpha;
};

// Expects hz between 0 and half the rate, and q above 0 because it is a divisor.
Terms Prepare(double hz, double q, int rate) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::LowPass(double hz, double q, int rate) {
    const auto [c, a] = Prepare(hz, q, rate);
    const double a0 = 1 + a;
    return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - a) / a0);
}

Biquad Biquad::HighPass(double hz, double q, int rate) {
    const auto [c, a] = Prepare(hz, q, rate);
    const double a0 = 1 + a;
    return Biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - a) / a0);
}

// The gain at the centre is 1 whatever q is, so a higher q narrows the band without boosting it.
Biquad Biquad::BandPass(double hz, double q, int rate) {
    const auto [c, a] = Prepare(hz, q, rate);
    const double a0 = 1 + a;
    return Biquad(a / a0, 0.0, -a / a0, -2 * c / a0, (1 - a) / a0);
}

double Biquad::Process(double x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older value must be moved before the newer one overwrites it.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
}

void Biquad::ProcessLoop(std::vector<float>& loop) {
    Reset();
    for (float s : loop) Process(s);
    for (float& s : loop) s = static_cast<float>(Process(s));
}

void Biquad::ProcessOnce(std::vector<float>& sound) {
    Reset();
    for (float& s : sound) s = static_cast<float>(Process(s));
}

}  // namespace sfx
