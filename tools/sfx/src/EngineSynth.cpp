#include "EngineSynth.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Random.h"

namespace sfx {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

Buffer Pulse(const EngineSpec& s, double fraction, double gain, Random& rng) {
    const double firing = s.FiringHz();
    const double interval = 1.0 / firing;
    const double decay = s.pulseDecay * interval;
    const auto length = static_cast<std::size_t>(std::ceil((decay * 6.0) * kRate));
    Buffer p(length);
    Biquad noiseBand = Biquad::BandPass(s.noiseHz, 0.8, kRate);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = (static_cast<double>(i) - fraction) / kRate;
        if (t < 0) continue;
        const double env = std::exp(-t / decay) * (1.0 - std::exp(-t / 0.0004));
        double v = 0;
        for (const auto& r : s.resonances) v += r.gain * std::sin(kTau * r.multiple * firing * t);
        v += s.formantGain * std::sin(kTau * s.formantHz * t) * std::exp(-t / (decay * 0.7));
        const double n = noiseBand.Process(rng.Signed()) * s.noise * std::exp(-t / (decay * 0.5));
        p[i] = static_cast<float>(gain * (env * v + n));
    }
    return p;
}

}  // namespace

Buffer SynthEngine(const EngineSpec& s) {
    Random rng(s.seed);
    const long total = static_cast<long>(s.cycleSamples) * s.cycles;
    Buffer loop(static_cast<std::size_t>(total));
    const double interval = static_cast<double>(s.cycleSamples) / s.cylinders;
    for (int c = 0; c < s.cycles; ++c) {
        for (int k = 0; k < s.cylinders; ++k) {
            const auto ku = static_cast<std::size_t>(k);
            const double offset = ku < s.fireOffsets.size() ? s.fireOffsets[ku] : 0.0;
            const double gain = ku < s.cylinderGains.size() ? s.cylinderGains[ku] : 1.0;
            const double at = (c * s.cylinders + k + offset + s.timingJitter * rng.Signed()) * interval;
            const double whole = std::floor(at);
            Buffer p = Pulse(s, whole - at + 1.0, gain * (1.0 + s.gainJitter * rng.Signed()), rng);
            AddWrapped(loop, static_cast<long>(whole) - 1, p);
        }
    }
    Biquad::HighPass(28, 0.7, kRate).ProcessLoop(loop);
    Normalize(loop, 0.9f);
    Saturate(loop, s.drive);
    Biquad::LowPass(s.lowPassHz, 0.7, kRate).ProcessLoop(loop);
    Biquad::LowPass(s.lowPassHz * 1.3, 0.6, kRate).ProcessLoop(loop);
    RemoveDc(loop);
    Normalize(loop, 0.85f);
    return loop;
}

EngineSpec FourSmallEngine() {
    EngineSpec s;
    s.cycleSamples = 1960;  // 90 Hz firing at pitch 1
    s.cycles = 45;
    s.cylinders = 4;
    s.cylinderGains = {1.0, 0.9, 1.06, 0.95};
    s.pulseDecay = 0.3;
    s.resonances = {{1, 1.0}, {2, 0.5}, {3, 0.32}, {5.2, 0.18}};
    s.formantHz = 420;
    s.formantGain = 0.3;
    s.noise = 0.35;
    s.noiseHz = 1800;
    s.drive = 1.6;
    s.lowPassHz = 5000;
    s.seed = 11;
    return s;
}

EngineSpec FourTunerEngine() {
    EngineSpec s;
    s.cycleSamples = 1764;  // 100 Hz firing
    s.cycles = 50;
    s.cylinders = 4;
    s.cylinderGains = {1.0, 0.94, 1.04, 0.97};
    s.pulseDecay = 0.26;
    s.resonances = {{1, 1.0}, {2, 0.75}, {3, 0.5}, {4, 0.42}, {6.5, 0.3}};
    s.formantHz = 720;
    s.formantGain = 0.35;
    s.noise = 0.55;
    s.noiseHz = 3000;
    s.drive = 2.4;
    s.lowPassHz = 7500;
    s.seed = 23;
    return s;
}

EngineSpec SixEngine() {
    EngineSpec s;
    s.cycleSamples = 1200;  // 110.25 Hz firing
    s.cycles = 73;
    s.cylinders = 6;
    s.cylinderGains = {1.0, 0.97, 1.02, 0.98, 1.01, 0.96};
    s.pulseDecay = 0.34;
    s.resonances = {{1, 1.0}, {2, 0.62}, {3, 0.45}, {4, 0.22}, {6, 0.2}};
    s.formantHz = 560;
    s.formantGain = 0.25;
    s.noise = 0.25;
    s.noiseHz = 2400;
    s.drive = 1.7;
    s.lowPassHz = 7000;
    s.timingJitter = 0.006;
    s.gainJitter = 0.05;
    s.seed = 37;
    return s;
}

EngineSpec V8Engine() {
    EngineSpec s;
    s.cycleSamples = 1470;  // 120 Hz firing; the uneven firing adds the 30 Hz burble
    s.cycles = 60;
    s.cylinders = 8;
    s.fireOffsets = {0.0, 0.09, -0.05, 0.11, 0.0, -0.08, 0.05, -0.1};
    s.cylinderGains = {1.18, 0.82, 1.1, 0.8, 1.14, 0.86, 1.05, 0.84};
    s.pulseDecay = 0.45;
    s.resonances = {{1, 1.0}, {2, 0.42}, {3, 0.22}, {4.4, 0.12}};
    s.formantHz = 260;
    s.formantGain = 0.45;
    s.noise = 0.3;
    s.noiseHz = 1200;
    s.drive = 2.0;
    s.lowPassHz = 4500;
    s.timingJitter = 0.012;
    s.gainJitter = 0.1;
    s.seed = 53;
    return s;
}

}  // namespace sfx
