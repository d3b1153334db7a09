#pragma once
// Buffer helpers shared by the sound recipes.
#include <functional>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;

using Buffer = std::vector<float>;

/// Adds src into dst starting at sample 'at'; samples past the end wrap to the start, so a note
/// that rings over the end of a loop is heard at its beginning, as when the loop repeats.
void AddWrapped(Buffer& dst, long at, const Buffer& src, float gain = 1.0f);
/// Adds src into dst starting at 'at', dropping what does not fit.
void AddClipped(Buffer& dst, long at, const Buffer& src, float gain = 1.0f);
/// Subtracts the mean.
void RemoveDc(Buffer& b);
/// Scales so the largest magnitude is 'peak' (nothing for silence).
void Normalize(Buffer& b, float peak);
/// Scales to an RMS level in dB relative to full scale, then down again if a peak would pass 0.95.
void ScaleToRms(Buffer& b, double rmsDb);
/// tanh saturation with the given drive, level-compensated.
void Saturate(Buffer& b, double drive);
/// Fades the first and last samples of a one-shot so it starts and ends at zero.
void FadeEdges(Buffer& b, int fadeIn, int fadeOut);
/// A buffer of 'seconds' filled by f(t) with t in seconds.
Buffer Render(double seconds, const std::function<double(double)>& f);
/// Seconds to samples, rounded.
long Samples(double seconds);

}  // namespace sfx
