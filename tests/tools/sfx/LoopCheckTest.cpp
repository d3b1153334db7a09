/*
 * Feeds the loop-join check sine waves whose behaviour at the join is known in advance, because
 * the number of cycles in the buffer is chosen. A whole number of cycles joins smoothly, while a
 * fraction leaves a jump in value or in slope. The refusal reasons are compared as exact strings,
 * so rewording one in the checker breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "LoopCheck.h"

namespace {

constexpr int kRate = 44100;

// The cycles are counted over the whole buffer, not per second. With a whole count, the sample
// after the last would equal the first.
std::vector<float> Sine(double cycles, std::size_t n, double amplitude = 0.5, double offset = 0.0) {
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<float>(offset + amplitude * std::sin(2.0 * std::numbers::pi * cycles * static_cast<double>(i) / n));
    }
    return x;
}

struct Case {
    const char* name;
    std::vector<float> samples;
    bool ok;
    std::string reason;
};

TEST(LoopCheck, JudgesJoinsByStepKinkAndLevel) {
    std::vector<float> stepped = Sine(200.0, kRate);
    // Raising only the second half leaves the last sample near 0.3 while the first stays at 0.
    for (std::size_t i = stepped.size() / 2; i < stepped.size(); ++i) stepped[i] += 0.3f;
    std::vector<float> offsetLoop = Sine(200.0, kRate, 0.5, 0.25);
    // With 200.25 cycles the wave ends near its crest of 0.5 but starts at 0, a jump in value.
    // With 200.5 it ends near 0 while falling and starts by rising, so only the slope breaks.
    const std::vector<Case> cases = {
        {"whole cycles", Sine(200.0, kRate), true, ""},
        {"whole cycles with a constant offset", offsetLoop, true, ""},
        {"cut a quarter cycle short", Sine(200.25, kRate), false, "the last sample does not lead into the first"},
        {"cut half a cycle short", Sine(200.5, kRate), false, "the waveform kinks at the join"},
        {"level step inside the loop", stepped, false, "the last sample does not lead into the first"},
        {"silence", std::vector<float>(kRate, 0.0f), false, "silent loop"},
        {"too short", Sine(2.0, 1000), false, "loop shorter than 50 ms"},
    };
    for (const auto& c : cases) {
        const sfx::LoopJoin j = sfx::CheckLoopJoin(c.samples, kRate);
        EXPECT_EQ(j.ok, c.ok) << c.name << ": " << j.reason;
        EXPECT_EQ(j.reason, c.reason) << c.name;
    }
}

TEST(LoopCheck, ReportsTheMeasuredJump) {
    const auto x = Sine(100.25, kRate);
    const sfx::LoopJoin j = sfx::CheckLoopJoin(x, kRate);
    EXPECT_NEAR(j.jump, std::fabs(x.front() - x.back()), 1e-9);
    // A quarter cycle over ends near the crest, so the jump is about 0.5; the RMS of such a sine
    // is about 0.35.
    EXPECT_GT(j.jump, 0.45);
    EXPECT_GT(j.rms, 0.3);
}

TEST(LoopCheck, RefusesANonPositiveRate) {
    EXPECT_FALSE(sfx::CheckLoopJoin(Sine(10.0, 4410), 0).ok);
}

}  // namespace
