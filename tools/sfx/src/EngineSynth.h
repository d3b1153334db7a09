#pragma once
// Engine loops built from exhaust pulses: one damped pulse per firing, placed on a circular
// buffer that holds a whole number of engine cycles, so the loop repeats without a seam and
// stays a clean engine note when the game plays it from 0.3 to 2.6 times its speed.
#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"

namespace sfx {

struct Resonance {
    double multiple;  ///< frequency as a multiple of the firing frequency
    double gain;
};

struct EngineSpec {
    int cycleSamples = 1960;            ///< one engine cycle (two crankshaft turns) in samples
    int cycles = 45;                    ///< loop length in cycles
    int cylinders = 4;
    std::vector<double> fireOffsets;    ///< per cylinder, shift of its firing as a fraction of the interval
    std::vector<double> cylinderGains;  ///< per cylinder loudness
    double pulseDecay = 0.3;            ///< pulse decay time as a fraction of the firing interval
    std::vector<Resonance> resonances;  ///< the pulse's ringing, relative to the firing frequency
    double formantHz = 400;             ///< a fixed exhaust resonance
    double formantGain = 0.3;
    double noise = 0.2;                 ///< combustion noise per pulse
    double noiseHz = 1800;
    double drive = 1.5;                 ///< saturation
    double lowPassHz = 6000;
    double timingJitter = 0.01;         ///< random firing jitter, fraction of the interval
    double gainJitter = 0.08;
    std::uint64_t seed = 1;

    double FiringHz() const { return static_cast<double>(kRate) * cylinders / cycleSamples; }
};

Buffer SynthEngine(const EngineSpec& spec);

EngineSpec FourSmallEngine();
EngineSpec FourTunerEngine();
EngineSpec SixEngine();
EngineSpec V8Engine();

}  // namespace sfx
