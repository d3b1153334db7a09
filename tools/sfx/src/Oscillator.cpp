/*
 * Turns a phase that wraps at 1 into one sample per call. Next shapes the current phase, smooths
 * jumps with Blep and only then advances, so the first sample uses the starting phase.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace sfx {

// Zero except within one step of a jump at phase 0: it climbs from 0 towards 1 before the jump and
// from -1 back to 0 after it.
double Oscillator::Blep(double t) const {
    const double dt = m_step;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator::Next() {
    double v = 0.0;
    switch (m_shape) {
    case Shape::Sine:
        v = std::sin(2.0 * std::numbers::pi * m_phase);
        break;
    case Shape::Saw:
        v = 2.0 * m_phase - 1.0 - Blep(m_phase);
        break;
    case Shape::Pulse:
    case Shape::Triangle: {
        v = m_phase < m_width ? 1.0 : -1.0;
        v += Blep(m_phase);
        // Shifts the phase so the fall at m_width lands on 0: with width 0.25, phase 0.25 gives
        // 1.0, wrapped to 0.
        double t2 = m_phase + 1.0 - m_width;
        if (t2 >= 1.0) t2 -= 1.0;
        v -= Blep(t2);
        if (m_shape == Shape::Triangle) {
            // integrate the square into a triangle, with a slight leak to stay centred
            m_tri = m_step * 4.0 * v + (1.0 - 0.0005) * m_tri;
            v = m_tri;
        }
        break;
    }
    }
    m_phase += m_step;
    if (m_phase >= 1.0) m_phase -= 1.0;
    return v;
}

}  // namespace sfx
