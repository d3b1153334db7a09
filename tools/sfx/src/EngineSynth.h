#pragma once
// Engine loops built from exhaust pulses: one damped pulse per firing, placed on a circular
// buffer that holds a whole number of engine cycles, so the loop repeats without a seam. Each
// engine is recorded at several speeds, on and off the throttle; the game crossfades them by rpm
// and pitches each around the speed it was made at, so pitch and timbre both follow the revs.
#include <cstdint>
#include <vector>

#include "Signal.h"

namespace sfx {

struct Resonance {
    double multiple;  ///< frequency as a multiple of the firing frequency
    double gain;
};

/// The character of one engine, the same at every speed.
struct EngineVoice {
    int cylinders = 4;
    std::vector<double> fireOffsets;    ///< per cylinder, shift of its firing as a fraction of the interval
    std::vector<double> cylinderGains;  ///< per cylinder loudness
    double pulseDecay = 0.3;            ///< pulse decay time as a fraction of the firing interval
    std::vector<Resonance> resonances;  ///< the pulse's ringing, relative to the firing frequency
    double formantHz = 400;             ///< a fixed exhaust resonance
    double formantGain = 0.3;
    double noise = 0.2;                 ///< combustion noise per pulse
    double noiseHz = 1800;
    double intake = 0.3;                ///< intake roar at full load, relative to the pulses
    double intakeHz = 1500;
    double drive = 1.5;                 ///< saturation at full load
    double lowPassHz = 6000;            ///< top of the spectrum at full load and 3000 rpm
    double timingJitter = 0.01;         ///< random firing jitter at full load, fraction of the interval
    double gainJitter = 0.08;
    std::uint64_t seed = 1;
};

/// One recording of an engine: its speed and how hard it works.
struct EngineLayer {
    double rpm = 3000;    ///< must give a whole number of samples per engine cycle (see CycleSamples)
    double load = 1.0;    ///< 0 coasting off the throttle, 1 full throttle
    double seconds = 0.8; ///< about how long the loop lasts; it holds whole engine cycles
};

/// Samples in one engine cycle (two crankshaft turns) at rpm, rounded.
int CycleSamples(double rpm);
/// Firing frequency of a four-stroke engine: rpm / 60 turns a second, cylinders / 2 firings a turn.
double FiringHz(int cylinders, double rpm);

Buffer SynthEngine(const EngineVoice& voice, const EngineLayer& layer);

EngineVoice FourSmallEngine();
EngineVoice FourTunerEngine();
EngineVoice SixEngine();
EngineVoice V8Engine();

}  // namespace sfx
