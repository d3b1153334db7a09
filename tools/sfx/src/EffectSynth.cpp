/*
 * Builds loops and one-shot effects from sine tones and filtered noise. In the loops, tones and
 * modulations fit whole cycles into the length and noise is filtered around the join, so the end
 * runs into the start. Noise in the one-shots is filtered from silence and shaped by envelopes
 * timed in seconds, and FadeEdges comes last. Levels are set on the finished mix, so the gains
 * inside a sound only balance its layers against each other.
 */
#include "EffectSynth.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "Biquad.h"
#include "Random.h"

namespace sfx {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// The generator is built afresh from the seed on each call, so layers mixed together take
// different seeds to avoid being copies of the same noise.
Buffer Noise(long n, std::uint64_t seed) {
    Random rng(seed);
    Buffer b(static_cast<std::size_t>(n));
    for (float& s : b) s = static_cast<float>(rng.Signed());
    return b;
}

/// Noise shaped by filters applied in turn around the loop, scaled to a peak of 1.
Buffer LoopNoise(long n, std::uint64_t seed, std::initializer_list<Biquad> filters) {
    Buffer b = Noise(n, seed);
    // Each filter is copied because ProcessLoop changes its state and the list elements are const.
    // Filtering alters the level, so the peak is restored afterwards and callers can treat their
    // mix gains as relative to 1.
    for (Biquad f : filters) f.ProcessLoop(b);
    Normalize(b, 1.0f);
    return b;
}

// Returning 0 for negative times lets callers delay an event by passing t minus its start. The
// peak stays below 1, because the decay already runs during the attack: 0.008 and 0.22 reach about
// 0.85.
double Envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    return (1.0 - std::exp(-t / attack)) * std::exp(-t / decay);
}

/// A tone with a flat top: attack, hold and release times in seconds.
double Gate(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1;
    // The squared fall flattens out as it reaches zero, so the tone ends without a corner. Halfway
    // through the release the level is 0.25.
    const double r = (t - attack - hold) / release;
    return r >= 1 ? 0 : (1 - r) * (1 - r);
}

}  // namespace

Buffer TurboWhistleLoop() {
    const double len = 2.0;  // every frequency below is a whole number of hertz, or half-hertz
    Buffer b = Render(len, [](double t) {
        const double vib = 0.0008 * std::sin(kTau * 3.0 * t);
        // A phase swing of 6 radians at 3 Hz moves the pitch by 6 * 3 = 18 Hz either side of 3150.
        // Over two seconds that makes 6300 cycles and 6 swings, both whole, so the phase matches
        // at the join.
        const double ph = kTau * 3150.0 * t + 6.0 * std::sin(kTau * 3.0 * t) + vib;
        return 0.6 * std::sin(ph) + 0.18 * std::sin(2.0 * ph) + 0.05 * std::sin(3.0 * ph);
    });
    const Buffer hiss = LoopNoise(static_cast<long>(b.size()), 71,
                                  {Biquad::BandPass(3150, 3.0, kRate), Biquad::HighPass(1500, 0.7, kRate)});
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += 0.25f * hiss[i];
    RemoveDc(b);
    Normalize(b, 0.7f);
    return b;
}

Buffer NitroHissLoop() {
    const long n = Samples(2.0);
    Buffer hiss = LoopNoise(n, 83, {Biquad::BandPass(2600, 0.45, kRate), Biquad::HighPass(700, 0.7, kRate)});
    // Running the same low-pass twice doubles the slope from 12 to 24 dB per octave.
    const Buffer rumble = LoopNoise(n, 89, {Biquad::LowPass(160, 0.8, kRate), Biquad::LowPass(160, 0.8, kRate)});
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Swings between 0.88 and 1, with 22 whole cycles in the loop. It scales only the hiss;
        // the rumble is added unmodulated.
        const double flutter = 1.0 - 0.12 * (0.5 + 0.5 * std::sin(kTau * 11.0 * t));
        hiss[static_cast<std::size_t>(i)] = static_cast<float>(hiss[static_cast<std::size_t>(i)] * flutter +
                                                                0.35 * rumble[static_cast<std::size_t>(i)]);
    }
    RemoveDc(hiss);
    Normalize(hiss, 0.75f);
    return hiss;
}

Buffer SkidLoop() {
    const long n = Samples(2.0);
    const Buffer rough = LoopNoise(n, 97, {Biquad::LowPass(12, 0.7, kRate), Biquad::LowPass(12, 0.7, kRate)});
    Buffer squeal(static_cast<std::size_t>(n));
    // The cosine terms in the phase are integrals of the pitch swing, hence the division by their
    // rate: 22 Hz at 1.5 Hz plus 9 Hz at 4 Hz, at most 31 Hz around 840. Changing a rate means
    // changing its divisor too.
    for (long i = 0; i < n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const double t = static_cast<double>(i) / kRate;
        // The pitch wavers by a few percent with 1.5 Hz and 4 Hz swings (3 and 8 whole cycles in the
        // loop); the rubber's grip comes and goes with a slow random level.
        const double ph = kTau * 840.0 * t - 22.0 / 1.5 * std::cos(kTau * 1.5 * t) - 9.0 / 4.0 * std::cos(kTau * 4.0 * t + 1.0);
        // The rough curve peaks at 1 in size, so the level stays between 0.4 and 1 and never turns
        // negative.
        const double amp = 0.7 + 0.3 * rough[u];
        squeal[u] = static_cast<float>(amp * (std::sin(ph) + 0.22 * std::sin(2 * ph + 0.4) + 0.06 * std::sin(3 * ph + 1.1)));
    }
    // Keep it a narrow band: no edges, nothing much above the third harmonic.
    Biquad::BandPass(900, 0.9, kRate).ProcessLoop(squeal);
    Biquad::LowPass(3200, 0.7, kRate).ProcessLoop(squeal);
    // The filters have changed the level, so the squeal is brought back to a peak of 1 to make 0.3
    // a true ratio to the scrub noise.
    Normalize(squeal, 1.0f);
    const Buffer scrub = LoopNoise(n, 101, {Biquad::BandPass(1600, 0.7, kRate), Biquad::LowPass(5000, 0.7, kRate)});
    Buffer b(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = squeal[i] + 0.3f * scrub[i];
    // Has to come before the RMS scaling, since a constant offset would count as loudness.
    RemoveDc(b);
    // Well under the engine: a skid is heard beside it, not over it.
    ScaleToRms(b, -24.0);
    return b;
}

Buffer WindLoop() {
    const long n = Samples(4.0);
    Buffer w = LoopNoise(n, 107, {Biquad::LowPass(650, 0.6, kRate), Biquad::LowPass(900, 0.7, kRate),
                                  Biquad::HighPass(70, 0.7, kRate)});
    const Buffer whistle = LoopNoise(n, 109, {Biquad::BandPass(1400, 6.0, kRate)});
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The two swings make 1 and 3 whole cycles in four seconds. The gust stays between 0.4 and
        // 1.
        const double gust = 0.7 + 0.18 * std::sin(kTau * 0.25 * t) + 0.12 * std::sin(kTau * 0.75 * t + 2.0);
        w[static_cast<std::size_t>(i)] = static_cast<float>(gust * (w[static_cast<std::size_t>(i)] +
                                                                    0.15 * whistle[static_cast<std::size_t>(i)]));
    }
    RemoveDc(w);
    Normalize(w, 0.7f);
    return w;
}

Buffer BlowOff() {
    Buffer n = Noise(Samples(0.9), 113);
    Biquad::BandPass(3600, 0.8, kRate).ProcessOnce(n);
    Biquad::HighPass(900, 0.7, kRate).ProcessOnce(n);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 24 Hz chop is deepest at the start, down to no less than 0.45, and dies away with a
        // time constant of 0.25 s.
        const double flutter = 1.0 - 0.55 * std::exp(-t / 0.25) * (0.5 + 0.5 * std::sin(kTau * 24.0 * t));
        n[i] = static_cast<float>(n[i] * Envelope(t, 0.008, 0.22) * flutter);
    }
    Normalize(n, 0.8f);
    // At 0.9 s the envelope is still at about 0.017, so the tail needs this fade to end in
    // silence.
    FadeEdges(n, 16, 400);
    return n;
}

Buffer GearClunk() {
    // Must be at least as long as the rendered buffer below, which indexes it sample by sample.
    Buffer click = Noise(Samples(0.35), 127);
    Biquad::LowPass(2500, 0.7, kRate).ProcessOnce(click);
    Buffer b = Render(0.35, [&](double t) {
        auto hit = [](double t0, double t, double g) {
            const double u = t - t0;
            if (u < 0) return 0.0;
            return g * (std::sin(kTau * 72.0 * u) * Envelope(u, 0.001, 0.035) +
                        0.25 * std::sin(kTau * 1330.0 * u) * Envelope(u, 0.0005, 0.03) +
                        0.18 * std::sin(kTau * 2110.0 * u) * Envelope(u, 0.0005, 0.02));
        };
        // Two hits 65 ms apart, the second about half as strong. The noise clicks below repeat the
        // same 0.065 offset and have to move with it.
        return hit(0.0, t, 1.0) + hit(0.065, t, 0.55);
    });
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] += static_cast<float>(0.6 * click[i] * (Envelope(t, 0.0003, 0.004) + 0.6 * Envelope(t - 0.065, 0.0003, 0.004)));
    }
    // Saturation changes the peak, so normalising comes after it.
    Saturate(b, 1.4);
    Normalize(b, 0.85f);
    FadeEdges(b, 8, 400);
    return b;
}

Buffer Backfire(std::uint64_t seed) {
    Random rng(seed);
    const double len = 0.55;
    // The noise gets its own seed derived from the argument, for example 38 for seed 1, apart from
    // the one driving the random choices.
    Buffer n = Noise(Samples(len), seed * 31 + 7);
    Biquad::LowPass(rng.Range(2200, 3800), 0.8, kRate).ProcessOnce(n);
    struct Pop {
        double at, gain, decay;
    };
    std::vector<Pop> pops = {{0.0, 1.0, 0.014}};
    // Gives 3 to 7 crackles for a uniform value from 0 up to but not including 1.
    const int crackles = 3 + static_cast<int>(rng.Uniform() * 5);
    // The braces fix the order of the three draws from left to right. Adding or moving a draw
    // changes the sound that every existing seed gives.
    for (int k = 0; k < crackles; ++k) pops.push_back({rng.Range(0.04, 0.35), rng.Range(0.15, 0.5), rng.Range(0.002, 0.006)});
    const double thumpHz = rng.Range(60, 95);
    Buffer b(n.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 0;
        for (const auto& p : pops) env += p.gain * Envelope(t - p.at, 0.0002, p.decay);
        // The low thump belongs to the first bang only; the later crackles are pure noise.
        const double thump = 0.9 * std::sin(kTau * thumpHz * t) * Envelope(t, 0.0005, 0.045);
        b[i] = static_cast<float>(n[i] * env * 3.0 + thump);
    }
    Saturate(b, 2.2);
    Normalize(b, 0.9f);
    FadeEdges(b, 4, 600);
    return b;
}

Buffer CountdownTick() {
    Buffer b = Render(0.16, [](double t) {
        // The gate closes at 0.003 + 0.07 + 0.06 = 0.133 s, inside the 0.16 s buffer.
        const double g = Gate(t, 0.003, 0.07, 0.06);
        return g * (std::sin(kTau * 880.0 * t) + 0.3 * std::sin(kTau * 1760.0 * t) + 0.1 * std::sin(kTau * 2640.0 * t));
    });
    Normalize(b, 0.7f);
    FadeEdges(b, 4, 64);
    return b;
}

Buffer CountdownGo() {
    Buffer b = Render(0.8, [](double t) {
        // The gate closes at 0.724 s, before the buffer ends at 0.8 s.
        const double g = Gate(t, 0.004, 0.42, 0.3);
        const double v = std::sin(kTau * 1318.5 * t) + 0.55 * std::sin(kTau * 659.25 * t) +
                         0.35 * std::sin(kTau * 1975.5 * t) + 0.15 * std::sin(kTau * 2637.0 * t);
        return g * v * (1.0 + 0.04 * std::sin(kTau * 6.0 * t));
    });
    Normalize(b, 0.75f);
    FadeEdges(b, 4, 200);
    return b;
}

Buffer Coins() {
    Buffer b = Render(0.55, [](double t) {
        auto tone = [](double hz, double u, double decay) {
            if (u < 0) return 0.0;
            const double ph = kTau * hz * u;
            return Envelope(u, 0.002, decay) * (std::sin(ph) + 0.3 * std::sin(3 * ph) + 0.12 * std::sin(5 * ph));
        };
        // From 0.085 s, when the second tone enters, the first is damped with a 10 ms time
        // constant, so the two are heard in turn rather than as a chord.
        return 0.8 * tone(987.77, t, 0.05) * (t < 0.085 ? 1.0 : std::exp(-(t - 0.085) / 0.01)) +
               tone(1318.51, t - 0.085, 0.16) + 0.35 * tone(2637.02, t - 0.09, 0.08);
    });
    Normalize(b, 0.7f);
    FadeEdges(b, 4, 400);
    return b;
}

// Variant 0 is a single short blip, 1 a rising pair and any other value a falling pair. The noise
// is made for the longest case, so variant 0 uses only its first 0.05 s.
Buffer ButtonClick(int variant) {
    Buffer noise = Noise(Samples(0.12), 131 + static_cast<std::uint64_t>(variant));
    Biquad::HighPass(3000, 0.7, kRate).ProcessOnce(noise);
    Buffer b = Render(variant == 0 ? 0.05 : 0.12, [variant](double t) {
        auto blip = [](double hz, double u, double decay) {
            return u < 0 ? 0.0 : std::sin(kTau * hz * u) * Envelope(u, 0.0008, decay);
        };
        if (variant == 0) return blip(1650.0, t, 0.009);
        if (variant == 1) return 0.8 * blip(1200.0, t, 0.015) + blip(1800.0, t - 0.045, 0.02);
        return 0.8 * blip(1400.0, t, 0.015) + blip(950.0, t - 0.045, 0.022);
    });
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] += static_cast<float>(0.4 * noise[i] * Envelope(t, 0.0002, 0.0025));
    }
    Normalize(b, 0.6f);
    FadeEdges(b, 2, 100);
    return b;
}

}  // namespace sfx
