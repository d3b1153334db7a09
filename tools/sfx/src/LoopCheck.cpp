/*
 * Compares the seam of a loop with the movement inside it. One pass gathers the typical first and
 * second differences, then the same differences are taken across the join and judged against them.
 * Limits scale with the sound itself, so a bright loop may have a larger step than a smooth one.
 */
#include "LoopCheck.h"

#include <algorithm>
#include <cmath>

namespace sfx {

LoopJoin CheckLoopJoin(const std::vector<float>& x, int sampleRate) {
    LoopJoin r;
    const std::size_t n = x.size();
    // The test against 8 keeps the divisors and the x[n - 2] access valid at very low sample
    // rates.
    if (sampleRate <= 0 || n < static_cast<std::size_t>(sampleRate / 20) || n < 8) {
        r.reason = "loop shorter than 50 ms";
        return r;
    }
    double sq = 0, steps = 0, curves = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sq += static_cast<double>(x[i]) * x[i];
        if (i > 0) {
            const double d = static_cast<double>(x[i]) - x[i - 1];
            steps += d * d;
            r.largestStep = std::max(r.largestStep, std::fabs(d));
        }
        if (i > 1) {
            const double c = static_cast<double>(x[i]) - 2.0 * x[i - 1] + x[i - 2];
            curves += c * c;
        }
    }
    r.rms = std::sqrt(sq / static_cast<double>(n));
    r.typicalStep = std::sqrt(steps / static_cast<double>(n - 1));
    r.typicalCurve = std::sqrt(curves / static_cast<double>(n - 2));
    r.jump = std::fabs(static_cast<double>(x[0]) - x[n - 1]);
    // second difference centred on the join: x[n-2], x[n-1], x[0] and x[n-1], x[0], x[1]
    const double c1 = static_cast<double>(x[0]) - 2.0 * x[n - 1] + x[n - 2];
    const double c2 = static_cast<double>(x[1]) - 2.0 * x[0] + x[n - 1];
    r.slopeChange = std::max(std::fabs(c1), std::fabs(c2));
    // windows long enough to average out the lowest engine and bass notes
    const std::size_t w = std::min(n / 2, std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / 20)));
    double head = 0, tail = 0;
    for (std::size_t i = 0; i < w; ++i) {
        head += x[i];
        tail += x[n - 1 - i];
    }
    // Must come before the division by rms.
    if (r.rms < 1e-5) {
        r.reason = "silent loop";
        return r;
    }
    r.dcShift = std::fabs(head - tail) / static_cast<double>(w) / r.rms;
    // The first failed test gives the reason. With a typical step of 0.02, a jump up to 0.0801
    // passes; the small constant spares very smooth loops.
    if (r.jump > 4.0 * r.typicalStep + 1e-4) {
        r.reason = "the last sample does not lead into the first";
    } else if (r.slopeChange > 6.0 * r.typicalCurve + 1e-4) {
        r.reason = "the waveform kinks at the join";
    } else if (r.dcShift > 0.35) {
        r.reason = "the level jumps at the join";
    } else {
        r.ok = true;
    }
    return r;
}

}  // namespace sfx
