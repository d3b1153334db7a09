#pragma once
// Measures how cleanly a looping sound joins its end to its start.
#include <string>
#include <vector>

namespace sfx {

struct LoopJoin {
    double jump = 0;         ///< |first - last| sample
    double typicalStep = 0;  ///< root mean square of neighbouring sample differences inside the loop
    double largestStep = 0;  ///< largest neighbouring difference inside the loop
    double slopeChange = 0;  ///< |second difference| across the join
    double typicalCurve = 0; ///< root mean square of second differences inside the loop
    double rms = 0;          ///< level of the whole loop
    double dcShift = 0;      ///< |mean of the first 50 ms - mean of the last 50 ms| / rms
    bool ok = false;
    std::string reason;      ///< why ok is false
};

/// A join is clean when the step from the last sample back to the first is no larger than the
/// steps the loop makes by itself, the slope does not kink, and the level around the join does
/// not jump (a DC step). Loops shorter than 50 ms or silent loops are refused.
LoopJoin CheckLoopJoin(const std::vector<float>& samples, int sampleRate);

}  // namespace sfx
