#pragma once
// A state-variable low-pass filter whose cutoff may change every sample (trapezoidal form).

namespace sfx {

class SvFilter {
public:
    SvFilter(double q, int rate) : m_k(1.0 / q), m_rate(rate) {}

    /// Filters one sample with the given cutoff in hertz.
    double LowPass(double x, double cutoffHz);

private:
    double m_k;
    int m_rate;
    double m_ic1 = 0.0;
    double m_ic2 = 0.0;
};

}  // namespace sfx
