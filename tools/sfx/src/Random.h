#pragma once
// A fixed-seed generator: every sound is the same, byte for byte, on every run.
#include <cstdint>

namespace sfx {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    /// Uniform in [0, 1).
    double Uniform();
    /// Uniform in [-1, 1).
    double Signed() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t m_state;
};

}  // namespace sfx
