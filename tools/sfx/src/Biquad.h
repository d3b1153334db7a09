#pragma once
// Second-order filter sections (Robert Bristow-Johnson's cookbook forms).
#include <vector>

namespace sfx {

class Biquad {
public:
    static Biquad LowPass(double hz, double q, int rate);
    static Biquad HighPass(double hz, double q, int rate);
    static Biquad BandPass(double hz, double q, int rate);

    double Process(double x);
    void Reset() { m_x1 = m_x2 = m_y1 = m_y2 = 0.0; }

    /// Filters a loop as if it repeated forever: a first pass settles the filter on the loop's end,
    /// the second pass writes the result, so the filtered loop still joins without a click.
    void ProcessLoop(std::vector<float>& loop);
    /// Filters a one-shot sound from silence.
    void ProcessOnce(std::vector<float>& sound);

private:
    Biquad(double b0, double b1, double b2, double a1, double a2) : m_b0(b0), m_b1(b1), m_b2(b2), m_a1(a1), m_a2(a2) {}
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

}  // namespace sfx
