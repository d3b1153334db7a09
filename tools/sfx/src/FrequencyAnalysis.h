#pragma once
// Measures of a sound's spectrum: how bright it is and where its strongest line sits. The tests
// check the synthesised engines with them, and `sfx --check` prints them for a quick look.
#include <cstddef>
#include <vector>

namespace sfx {

class FrequencyAnalysis {
public:
    /// The power spectrum of `count` samples at `rate` hertz, Hann-windowed and zero-padded to a
    /// power of two of at least `minSize` points. An empty input gives an empty spectrum.
    FrequencyAnalysis(const float* samples, std::size_t count, int rate, std::size_t minSize = 1u << 15);

    /// Hertz between two bins.
    double binHz() const { return m_binHz; }
    const std::vector<double>& power() const { return m_power; }

    /// Power-weighted mean frequency in hertz from `loHz` up (0 for silence).
    double Centroid(double loHz = 20.0) const;
    /// The frequency of the strongest bin between loHz and hiHz, refined between its neighbours.
    double StrongestLine(double loHz, double hiHz) const;
    /// Share of the power above `hz`, 0 to 1.
    double ShareAbove(double hz) const;

private:
    double m_binHz = 0.0;
    std::vector<double> m_power;  // bins 0 .. size / 2
};

/// Root mean square level in decibels relative to full scale (-inf for silence).
double RmsDb(const float* samples, std::size_t count);

}  // namespace sfx
