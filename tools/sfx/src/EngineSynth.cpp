/*
 * Builds a repeating engine sound from an EngineVoice and one EngineLayer. SynthEngine turns the
 * speed into a whole number of samples per engine cycle, then adds one Pulse per firing to a loop
 * of whole cycles, with tails that run past the end wrapping to the start. Roar supplies filtered
 * noise of the same length to lie under the pulses. Filtering, saturation and a final level step
 * then shape the sum, and their order matters because saturation depends on the level it is fed.
 */
#include "EngineSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Random.h"

namespace sfx {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kTopRpm = 6300.0;  // the highest recorded layer, where brightness tops out

struct PulseShape {
    double firingHz;
    double decay;    // seconds
    double attack;   // seconds
    double noise;    // combustion noise gain
};

// Each tone restarts at phase zero with its pulse, so resonance multiples need not be whole
// numbers: 5.2 at a 100 Hz firing rate simply rings at 520 Hz. The caller's generator advances
// once per sample, so changing the pulse length also changes the jitter of later firings.
Buffer Pulse(const EngineVoice& v, const PulseShape& s, double fraction, double gain, Random& rng) {
    // Six decay times bring the envelope down to about 0.0025, low enough to cut off.
    const auto length = static_cast<std::size_t>(std::ceil((s.decay * 6.0) * kRate));
    Buffer p(length);
    Biquad noiseBand = Biquad::BandPass(v.noiseHz, 0.8, kRate);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = (static_cast<double>(i) - fraction) / kRate;
        const double n = noiseBand.Process(rng.Signed());
        if (t < 0) continue;
        const double env = std::exp(-t / s.decay) * (1.0 - std::exp(-t / s.attack));
        double tone = 0;
        for (const auto& r : v.resonances) tone += r.gain * std::sin(kTau * r.multiple * s.firingHz * t);
        tone += v.formantGain * std::sin(kTau * v.formantHz * t) * std::exp(-t / (s.decay * 0.7));
        p[i] = static_cast<float>(gain * (env * tone + n * s.noise * std::exp(-t / (s.decay * 0.5))));
    }
    return p;
}

/// Band-limited roar of air through intake and pipes, swelling with every firing.
Buffer Roar(const EngineVoice& v, std::size_t n, double firingHz, std::uint64_t seed) {
    Random rng(seed);
    Buffer b(n);
    for (float& s : b) s = static_cast<float>(rng.Signed());
    Biquad::BandPass(v.intakeHz, 0.7, kRate).ProcessLoop(b);
    Biquad::LowPass(v.intakeHz * 2.5, 0.7, kRate).ProcessLoop(b);
    Normalize(b, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The swell runs between 0.2 and 1.0. firingHz must fit a whole number of periods into n
        // samples, or the level would step at the join.
        b[i] *= static_cast<float>(0.6 + 0.4 * std::sin(kTau * firingHz * t));
    }
    return b;
}

}  // namespace

// rpm must be above zero. At 44100 samples a second, 3000 rpm gives 1764 samples.
int CycleSamples(double rpm) {
    return static_cast<int>(std::lround(kRate * 120.0 / rpm));
}

double FiringHz(int cylinders, double rpm) {
    return rpm / 60.0 * cylinders / 2.0;
}

Buffer SynthEngine(const EngineVoice& v, const EngineLayer& layer) {
    const double load = std::clamp(layer.load, 0.0, 1.0);
    const double speed = std::clamp(layer.rpm / kTopRpm, 0.0, 1.5);
    // The seed depends on voice, speed and load, so a layer gets the same jitter on each run. Load
    // counts only in thirds: 0.4 and 0.6 both truncate to 1.
    Random rng(v.seed + static_cast<std::uint64_t>(layer.rpm) * 7 + static_cast<std::uint64_t>(load * 3));
    const int cycle = CycleSamples(layer.rpm);
    // Derived from the rounded cycle instead of FiringHz, so the loop holds exactly cycles *
    // cylinders periods even where rpm does not divide evenly.
    const double firingHz = static_cast<double>(kRate) * v.cylinders / cycle;
    const int cycles = std::max(2, static_cast<int>(std::lround(layer.seconds * kRate / cycle)));
    const auto total = static_cast<std::size_t>(cycle) * static_cast<std::size_t>(cycles);
    Buffer loop(total);

    // Under load the pulses hit harder and shorter, the combustion is louder and less even.
    const double interval = static_cast<double>(cycle) / v.cylinders;
    // With pulseDecay 0.3 and firings at 100 Hz, the decay is 2.55 ms at full load and 3.45 ms
    // coasting; the attack goes from 0.4 ms to 1.2 ms.
    const PulseShape shape{firingHz, v.pulseDecay / firingHz * (1.15 - 0.3 * load), 0.0012 - 0.0008 * load,
                           v.noise * (0.4 + 0.6 * load)};
    const double timingJitter = v.timingJitter * (0.4 + load);
    const double gainJitter = v.gainJitter * (0.4 + load);
    for (int c = 0; c < cycles; ++c) {
        for (int k = 0; k < v.cylinders; ++k) {
            const auto ku = static_cast<std::size_t>(k);
            // Voices may leave these lists short or empty: a missing entry means an even firing at
            // normal loudness.
            const double offset = ku < v.fireOffsets.size() ? v.fireOffsets[ku] : 0.0;
            const double gain = ku < v.cylinderGains.size() ? v.cylinderGains[ku] : 1.0;
            // Half an interval in, so no firing lands on the join itself.
            const double at = (c * v.cylinders + k + 0.5 + offset + timingJitter * rng.Signed()) * interval;
            const double whole = std::floor(at);
            Buffer p = Pulse(v, shape, whole - at + 1.0, gain * (1.0 + gainJitter * rng.Signed()), rng);
            AddWrapped(loop, static_cast<long>(whole) - 1, p);
        }
    }
    // Levels the pulses before the roar is added, so roarGain means the same for each voice and
    // speed.
    Normalize(loop, 1.0f);
    const Buffer roar = Roar(v, total, firingHz, v.seed * 13 + static_cast<std::uint64_t>(layer.rpm));
    const auto roarGain = static_cast<float>(v.intake * (0.3 + 0.7 * load) * (0.35 + 0.65 * speed));
    for (std::size_t i = 0; i < total; ++i) loop[i] += roarGain * roar[i];

    Biquad::HighPass(18, 0.7, kRate).ProcessLoop(loop);
    // Sets the level going into the saturation, so that the drive alone decides how much it
    // distorts.
    Normalize(loop, 0.9f);
    Saturate(loop, v.drive * (0.55 + 0.45 * load));
    // Follows the square root of speed: a 5000 Hz voice at full load gives 5000 Hz at 3000 rpm and
    // about 7070 Hz at 6000. Filtering after the saturation also tames the harmonics it adds.
    const double cutoff = std::clamp(v.lowPassHz * (0.55 + 0.45 * load) * std::sqrt(layer.rpm / 3000.0), 900.0, 16000.0);
    Biquad::LowPass(cutoff, 0.7, kRate).ProcessLoop(loop);
    Biquad::LowPass(cutoff * 1.3, 0.6, kRate).ProcessLoop(loop);
    RemoveDc(loop);
    // Louder with revs; off the throttle the engine drops well back.
    ScaleToRms(loop, -17.0 + 5.0 * speed - 9.0 * (1.0 - load));
    return loop;
}

EngineVoice FourSmallEngine() {
    EngineVoice v;
    v.cylinders = 4;
    v.cylinderGains = {1.0, 0.9, 1.06, 0.95};
    v.pulseDecay = 0.3;
    v.resonances = {{1, 1.0}, {2, 0.5}, {3, 0.32}, {5.2, 0.18}};
    v.formantHz = 420;
    v.formantGain = 0.3;
    v.noise = 0.7;
    v.noiseHz = 1800;
    v.intake = 0.75;
    v.intakeHz = 1400;
    v.drive = 1.8;
    v.lowPassHz = 5000;
    v.seed = 11;
    return v;
}

EngineVoice FourTunerEngine() {
    EngineVoice v;
    v.cylinders = 4;
    v.cylinderGains = {1.0, 0.94, 1.04, 0.97};
    v.pulseDecay = 0.26;
    v.resonances = {{1, 1.0}, {2, 0.7}, {3, 0.5}, {4, 0.4}, {6.5, 0.3}};
    v.formantHz = 720;
    v.formantGain = 0.35;
    v.noise = 1.1;
    v.noiseHz = 3000;
    v.intake = 1.125;
    v.intakeHz = 2200;
    v.drive = 2.4;
    v.lowPassHz = 7500;
    v.seed = 23;
    return v;
}

EngineVoice SixEngine() {
    EngineVoice v;
    v.cylinders = 6;
    v.cylinderGains = {1.0, 0.97, 1.02, 0.98, 1.01, 0.96};
    v.pulseDecay = 0.34;
    v.resonances = {{1, 1.0}, {2, 0.6}, {3, 0.45}, {4, 0.22}, {6, 0.2}};
    v.formantHz = 560;
    v.formantGain = 0.25;
    v.noise = 0.5;
    v.noiseHz = 2400;
    v.intake = 0.75;
    v.intakeHz = 1700;
    v.drive = 1.9;
    v.lowPassHz = 7000;
    v.timingJitter = 0.006;
    v.gainJitter = 0.05;
    v.seed = 37;
    return v;
}

EngineVoice V8Engine() {
    EngineVoice v;
    v.cylinders = 8;
    // The cross-plane crank's uneven firing gives the burble at half and quarter the firing rate.
    v.fireOffsets = {0.0, 0.09, -0.05, 0.11, 0.0, -0.08, 0.05, -0.1};
    v.cylinderGains = {1.12, 0.88, 1.06, 0.86, 1.1, 0.9, 1.04, 0.88};
    v.pulseDecay = 0.45;
    v.resonances = {{1, 1.0}, {2, 0.42}, {3, 0.22}, {4.4, 0.12}};
    v.formantHz = 260;
    v.formantGain = 0.35;
    v.noise = 0.6;
    v.noiseHz = 1200;
    v.intake = 0.875;
    v.intakeHz = 1100;
    v.drive = 2.0;
    v.lowPassHz = 4500;
    v.timingJitter = 0.012;
    v.gainJitter = 0.1;
    v.seed = 53;
    return v;
}

}  // namespace sfx
