/*
 * Mixes, levels and shapes sample buffers in place, while Render makes new ones at kRate. The
 * level functions measure the whole buffer before they change it; ScaleToRms takes its level from
 * RmsDb and hands peaks above 0.95 to Normalize.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

#include "FrequencyAnalysis.h"

namespace sfx {

void AddWrapped(Buffer& dst, long at, const Buffer& src, float gain) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    // A C++ remainder keeps the sign of 'at', so n is added before the second modulo: -3 with n 10
    // gives -3, then 7. A src longer than dst goes round more than once.
    long p = ((at % n) + n) % n;
    for (float s : src) {
        dst[static_cast<std::size_t>(p)] += s * gain;
        if (++p == n) p = 0;
    }
}

void AddClipped(Buffer& dst, long at, const Buffer& src, float gain) {
    const long n = static_cast<long>(dst.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const long p = at + static_cast<long>(i);
        if (p >= 0 && p < n) dst[static_cast<std::size_t>(p)] += src[i] * gain;
    }
}

void RemoveDc(Buffer& b) {
    if (b.empty()) return;
    double sum = 0;
    for (float s : b) sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& s : b) s -= mean;
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& s : b) s *= k;
}

void ScaleToRms(Buffer& b, double rmsDb) {
    const double now = RmsDb(b.data(), b.size());
    // Without a finite level there is no usable gain, so the buffer stays as it is.
    if (!std::isfinite(now)) return;
    // Amplitude decibels divide by 20: going from -40 to -20 gives a gain of 10.
    const auto k = static_cast<float>(std::pow(10.0, (rmsDb - now) / 20.0));
    for (float& s : b) s *= k;
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    if (peak > 0.95f) Normalize(b, 0.95f);
}

void Saturate(Buffer& b, double drive) {
    // Dividing by tanh(drive) brings an input of 1 back to 1.
    const double k = 1.0 / std::tanh(drive);
    for (float& s : b) s = static_cast<float>(std::tanh(s * drive) * k);
}

void FadeEdges(Buffer& b, int fadeIn, int fadeOut) {
    const int n = static_cast<int>(b.size());
    // Sample 0 is multiplied by 0. A fadeIn of 0 skips the loop, so nothing divides by zero; where
    // the two fades overlap, both gains apply.
    for (int i = 0; i < fadeIn && i < n; ++i) b[static_cast<std::size_t>(i)] *= static_cast<float>(i) / fadeIn;
    for (int i = 0; i < fadeOut && i < n; ++i) b[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / fadeOut;
}

Buffer Render(double seconds, const std::function<double(double)>& f) {
    Buffer b(static_cast<std::size_t>(Samples(seconds)));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    return b;
}

long Samples(double seconds) {
    return std::lround(seconds * kRate);
}

}  // namespace sfx
