/*
 * Renders two music loops from note tables, with no recorded samples. Small instrument functions
 * each return one hit or note as a Buffer, and the loop functions add these to five Tracks at
 * positions taken from a Grid. AddWrapped carries tails past the last bar back to the first, and
 * MixDown adds echo to two tracks, sums all five and sets the final level. Noise seeds are fixed
 * numbers, and the tracks share one length, which the mix relies on.
 */
#include "MusicSynth.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Biquad.h"
#include "Oscillator.h"
#include "Random.h"
#include "SvFilter.h"

namespace sfx {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
using Shape = Oscillator::Shape;

// MIDI note 69 is 440 Hz and 12 notes make an octave, so note 45 gives 110 Hz.
double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Returns zero before the start, which lets a caller delay a burst by subtracting from t, as Clap
// does. The decay never quite reaches zero, so the drum and pluck buffers are faded at their ends.
double Env(double t, double attack, double decay) {
    return t < 0 ? 0.0 : (1.0 - std::exp(-t / attack)) * std::exp(-t / decay);
}

/// Attack-hold-release gate of a held note.
double Gate(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1;
    const double r = (t - attack - hold) / release;
    return r >= 1 ? 0 : 1 - r;
}

Buffer Kick(double punch) {
    Random rng(5);
    Buffer b(static_cast<std::size_t>(Samples(0.4)));
    double ph = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 44.0 + 120.0 * punch * std::exp(-t / 0.028);
        // The phase is summed step by step because the pitch moves: with punch 1 it falls from 164
        // Hz towards 44 Hz. Computing sin(kTau * hz * t) instead would bend the pitch wrongly.
        ph += kTau * hz / kRate;
        const double click = rng.Signed() * Env(t, 0.0002, 0.002) * 0.3;
        b[i] = static_cast<float>(std::sin(ph) * Env(t, 0.0015, 0.2) + click);
    }
    // The body is still at about 0.135 of its level after 0.4 s, so without a fade the cut would
    // click.
    FadeEdges(b, 0, 200);
    return b;
}

Buffer Snare(std::uint64_t seed, double tone) {
    Random rng(seed);
    Buffer n(static_cast<std::size_t>(Samples(0.3)));
    for (float& s : n) s = static_cast<float>(rng.Signed());
    Biquad::BandPass(1900, 0.6, kRate).ProcessOnce(n);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Two parts with their own decays: filtered noise for the rattle, and a 185 Hz body that
        // dies away sooner.
        n[i] = static_cast<float>(1.6 * n[i] * Env(t, 0.0008, 0.085) + tone * std::sin(kTau * 185.0 * t) * Env(t, 0.001, 0.05));
    }
    FadeEdges(n, 0, 200);
    return n;
}

Buffer Clap(std::uint64_t seed) {
    Random rng(seed);
    Buffer n(static_cast<std::size_t>(Samples(0.3)));
    for (float& s : n) s = static_cast<float>(rng.Signed());
    Biquad::BandPass(1300, 0.9, kRate).ProcessOnce(n);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three bursts 11 ms apart sound like several hands. The first two fade within a few
        // milliseconds so the gaps are heard, and the last rings on.
        const double e = Env(t, 0.0005, 0.006) + Env(t - 0.011, 0.0005, 0.006) + Env(t - 0.022, 0.0005, 0.09);
        n[i] = static_cast<float>(2.0 * n[i] * e);
    }
    FadeEdges(n, 0, 200);
    return n;
}

Buffer Hat(std::uint64_t seed, double decay) {
    Random rng(seed);
    // The length follows the decay, so an open hat gets a longer buffer than a closed one: 0.73 s
    // for 0.12 and 0.16 s for 0.025.
    Buffer n(static_cast<std::size_t>(Samples(decay * 6 + 0.01)));
    for (float& s : n) s = static_cast<float>(rng.Signed());
    Biquad::HighPass(7500, 0.7, kRate).ProcessOnce(n);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        n[i] = static_cast<float>(n[i] * Env(t, 0.0004, decay));
    }
    FadeEdges(n, 0, 100);
    return n;
}

Buffer Bass(int midi, double seconds, double bright) {
    const double hz = NoteHz(midi);
    // The second oscillator runs an octave below the note to add weight.
    Oscillator saw(Shape::Saw, hz, kRate), sub(Shape::Pulse, hz * 0.5, kRate, 0.25);
    SvFilter lp(1.4, kRate);
    const double release = 0.06;
    Buffer b(static_cast<std::size_t>(Samples(seconds + release)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The filter closes as the note sounds, giving a plucked start: with bright 0.5 it falls
        // from 980 Hz towards 180 Hz.
        const double cutoff = 180.0 + bright * 1600.0 * std::exp(-t / 0.09);
        const double v = lp.LowPass(0.7 * saw.Next() + 0.5 * sub.Next(), cutoff);
        b[i] = static_cast<float>(v * Gate(t, 0.003, seconds, release));
    }
    return b;
}

Buffer Pad(const std::vector<int>& notes, double seconds) {
    const double attack = 0.35, release = 0.5;
    Buffer b(static_cast<std::size_t>(Samples(seconds + release)));
    int k = 0;
    for (int midi : notes) {
        // The uneven detuning makes the outer voices beat against the middle one at different
        // rates. At 220 Hz they lie about 1.1 Hz below and 1.0 Hz above.
        for (double cents : {-9.0, 0.0, 8.0}) {
            // k counts across all notes, so each oscillator gets a different start phase and the
            // saws do not all jump together on the first sample.
            Oscillator o(Shape::Saw, NoteHz(midi) * std::pow(2.0, cents / 1200.0), kRate, 0.13 * ++k);
            for (float& s : b) s += static_cast<float>(o.Next() * 0.12);
        }
    }
    SvFilter lp(0.8, kRate);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The attack is taken out of the hold, so the release starts at seconds and ends with the
        // buffer.
        const double g = Gate(t, attack, seconds - attack, release);
        b[i] = static_cast<float>(lp.LowPass(b[i], 900.0 + 700.0 * g) * g);
    }
    return b;
}

Buffer Pluck(int midi, double decay, double width) {
    Oscillator o(Shape::Pulse, NoteHz(midi), kRate, 0.0, width);
    SvFilter lp(1.2, kRate);
    Buffer b(static_cast<std::size_t>(Samples(decay * 5)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double e = Env(t, 0.001, decay);
        // One envelope drives both loudness and cutoff, so the note gets duller as it fades.
        b[i] = static_cast<float>(lp.LowPass(o.Next(), 700.0 + 3800.0 * e) * e);
    }
    FadeEdges(b, 0, 200);
    return b;
}

Buffer Lead(int midi, double seconds) {
    const double hz = NoteHz(midi);
    Oscillator a(Shape::Saw, hz, kRate), b2(Shape::Pulse, hz * 1.003, kRate, 0.3, 0.4);
    SvFilter lp(1.1, kRate);
    const double release = 0.08;
    Buffer b(static_cast<std::size_t>(Samples(seconds + release)));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato waits 0.15 s, so short notes stay mostly plain. Its depth of 0.4 percent is
        // about 7 cents, and both oscillators get it so that their slight detuning keeps its
        // ratio.
        const double vib = t > 0.15 ? 0.004 * std::sin(kTau * 5.5 * t) : 0.0;
        a.SetFrequency(hz * (1 + vib), kRate);
        b2.SetFrequency(hz * 1.003 * (1 + vib), kRate);
        const double g = Gate(t, 0.01, seconds, release);
        b[i] = static_cast<float>(lp.LowPass(0.5 * a.Next() + 0.4 * b2.Next(), 1400.0 + 1400.0 * g) * g);
    }
    return b;
}

/// Feedback echo run around the loop until its wrap-around has settled.
void EchoLoop(Buffer& b, long delay, float feedback, float mix) {
    // The copy is needed because b is overwritten at the end while wet still refers to the sound
    // without echo.
    const Buffer dry = b;
    Buffer wet(b.size(), 0.0f);
    const long n = static_cast<long>(b.size());
    // In the first pass the opening samples read a wet tail not yet computed. Later passes feed
    // the real tail in, so echoes from the end carry over into the start. feedback must stay below
    // 1 for this to settle.
    for (int pass = 0; pass < 4; ++pass) {
        for (long i = 0; i < n; ++i) {
            // The remainder of a negative number is negative in C++, so n is added and the
            // remainder taken again: i = 0 with delay 20250 and n = 864000 reads 843750.
            const long j = ((i - delay) % n + n) % n;
            wet[static_cast<std::size_t>(i)] = dry[static_cast<std::size_t>(j)] + feedback * wet[static_cast<std::size_t>(j)];
        }
    }
    // wet leaves out the undelayed sound, so mix is the level of the first echo. With mix 0.5 and
    // feedback 0.35 the echoes come at 0.5, 0.175 and about 0.06.
    for (long i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = dry[static_cast<std::size_t>(i)] + mix * wet[static_cast<std::size_t>(i)];
}

struct Grid {
    long beat;  ///< samples per beat (a whole number, so bars land on exact samples)
    // The quarter-beat steps used below are whole too: 6750 samples for a beat of 27000 and 4725
    // for 18900.
    long At(double beats) const { return std::lround(beats * static_cast<double>(beat)); }
    double Seconds(double beats) const { return beats * static_cast<double>(beat) / kRate; }
};

struct Tracks {
    Buffer drums, bass, pad, arp, lead;
    explicit Tracks(long n)
        : drums(static_cast<std::size_t>(n)), bass(static_cast<std::size_t>(n)), pad(static_cast<std::size_t>(n)),
          arp(static_cast<std::size_t>(n)), lead(static_cast<std::size_t>(n)) {}
};

// gains follow the order drums, bass, pad, arp, lead. The arp and lead tracks are changed in
// place, so mixing the same Tracks twice would echo them twice.
Buffer MixDown(Tracks& t, const Grid& g, const float gains[5]) {
    EchoLoop(t.arp, g.At(0.75), 0.35f, 0.5f);
    EchoLoop(t.lead, g.At(0.75), 0.3f, 0.35f);
    Buffer mix(t.drums.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        mix[i] = gains[0] * t.drums[i] + gains[1] * t.bass[i] + gains[2] * t.pad[i] + gains[3] * t.arp[i] +
                 gains[4] * t.lead[i];
    }
    Biquad::HighPass(25, 0.7, kRate).ProcessLoop(mix);
    // Peaks are brought to 1 before the saturation so that its effect does not depend on the
    // gains. The offset is removed after it, since bending an uneven waveform can shift its mean,
    // and the final peak level is set last.
    Normalize(mix, 1.0f);
    Saturate(mix, 1.2);
    RemoveDc(mix);
    Normalize(mix, 0.8f);
    return mix;
}

// The arpeggios index tones 0 to 2, so each chord needs at least three.
struct Chord {
    int root;                ///< bass note
    std::vector<int> tones;  ///< pad voicing
};

}  // namespace

Buffer MenuMusicLoop() {
    const Grid g{27000};  // 98 beats per minute
    const int bars = 8;
    const long n = g.At(4.0 * bars);
    Tracks t(n);
    // One chord per bar, indexed by bar, so the list must be as long as bars. The last is E major,
    // which pulls back to the A minor of the first bar.
    const std::vector<Chord> chords = {
        {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
        {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {40, {56, 59, 64}},
    };
    const Buffer kick = Kick(0.8), clap = Clap(3), hatC = Hat(9, 0.025), hatO = Hat(10, 0.12);
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        AddWrapped(t.drums, g.At(b0), kick, 1.0f);
        AddWrapped(t.drums, g.At(b0 + 2), kick, 0.9f);
        if (bar % 4 == 3) AddWrapped(t.drums, g.At(b0 + 2.5), kick, 0.6f);
        AddWrapped(t.drums, g.At(b0 + 1), clap, 0.55f);
        AddWrapped(t.drums, g.At(b0 + 3), clap, 0.55f);
        for (int e = 0; e < 8; ++e) AddWrapped(t.drums, g.At(b0 + e * 0.5), e == 7 ? hatO : hatC, e % 2 ? 0.22f : 0.32f);
        for (double at : {0.0, 1.5, 2.0, 3.5}) AddWrapped(t.bass, g.At(b0 + at), Bass(c.root, g.Seconds(0.42), 0.5), 0.9f);
        // The half-second release sounds over the next chord, and the last bar's release wraps
        // into the first.
        AddWrapped(t.pad, g.At(b0), Pad(c.tones, g.Seconds(4.0)), 1.0f);
        for (int s = 0; s < 16; ++s) {
            // Runs up and back down the chord an octave higher: indices 0, 1, 2, 2, 1, 0, starting
            // afresh each bar.
            const int note = c.tones[static_cast<std::size_t>((s % 6 < 3 ? s % 3 : 2 - s % 3))] + 12;
            AddWrapped(t.arp, g.At(b0 + s * 0.25), Pluck(note, 0.09, 0.3), s % 4 == 0 ? 0.5f : 0.32f);
        }
    }
    // a quiet melody over the second half
    const std::vector<std::tuple<double, double, int>> melody = {
        {16.0, 1.5, 76}, {17.5, 0.5, 74}, {18.0, 2.0, 72}, {20.0, 1.5, 72}, {21.5, 0.5, 74}, {22.0, 2.0, 69},
        {24.0, 1.5, 67}, {25.5, 0.5, 69}, {26.0, 2.0, 72}, {28.0, 1.0, 71}, {29.0, 1.0, 68}, {30.0, 2.0, 71},
    };
    // Each entry holds start beat, length in beats and MIDI note. Trimming 0.05 s while Lead adds
    // a 0.08 s release leaves neighbouring notes overlapping by only 0.03 s.
    for (const auto& [at, len, note] : melody) AddWrapped(t.lead, g.At(at), Lead(note, g.Seconds(len) - 0.05), 0.5f);
    const float gains[5] = {0.9f, 0.85f, 0.55f, 0.35f, 0.45f};
    return MixDown(t, g, gains);
}

Buffer RaceMusicLoop() {
    const Grid g{18900};  // 140 beats per minute
    const int bars = 12;
    const long n = g.At(4.0 * bars);
    Tracks t(n);
    const Chord Em{40, {52, 55, 59}}, C{36, {52, 55, 60}}, D{38, {54, 57, 62}}, B{35, {51, 54, 59}},
        Am{33, {52, 57, 60}};
    // Twelve entries, one per bar. The closing B major leads back to the opening E minor.
    const std::vector<Chord> chords = {Em, Em, C, D, Em, Em, C, B, Am, C, D, B};
    const Buffer kick = Kick(1.0), snare = Snare(4, 0.5), hatC = Hat(12, 0.02), hatO = Hat(13, 0.1);
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        for (int q = 0; q < 4; ++q) AddWrapped(t.drums, g.At(b0 + q), kick, 1.0f);
        AddWrapped(t.drums, g.At(b0 + 1), snare, 0.7f);
        AddWrapped(t.drums, g.At(b0 + 3), snare, 0.7f);
        // A snare fill on the last three quarter-beat steps leads back into the first bar.
        if (bar == bars - 1) {
            for (double f : {3.25, 3.5, 3.75}) AddWrapped(t.drums, g.At(b0 + f), snare, 0.45f);
        }
        for (int s = 0; s < 16; ++s) {
            // Open hats on the off-beats lift the last four bars.
            const bool open = bar >= 8 && s % 4 == 2;
            AddWrapped(t.drums, g.At(b0 + s * 0.25), open ? hatO : hatC, s % 2 ? 0.14f : 0.26f);
        }
        for (int s = 0; s < 16; ++s) {
            // The third step of each beat jumps up an octave, so a root of 40 plays 40, 40, 52,
            // 40.
            const int note = c.root + (s % 4 == 2 ? 12 : 0);
            AddWrapped(t.bass, g.At(b0 + s * 0.25), Bass(note, g.Seconds(0.2), s % 4 == 0 ? 0.9 : 0.55), 0.75f);
        }
        AddWrapped(t.pad, g.At(b0), Pad(c.tones, g.Seconds(4.0)), 1.0f);
        for (int s = 0; s < 16; ++s) {
            // Climbs the chord through two octaves in six steps: for {52, 55, 59} it plays 64, 67,
            // 71, 76, 79, 83, then starts again.
            const int note = c.tones[static_cast<std::size_t>(s % 3)] + (s % 6 < 3 ? 12 : 24);
            AddWrapped(t.arp, g.At(b0 + s * 0.25), Pluck(note, 0.06, 0.25), s % 4 == 0 ? 0.42f : 0.26f);
        }
    }
    // the riff enters in bar 5 and runs to the end
    const std::vector<std::tuple<double, double, int>> riff = {
        {0.0, 0.5, 76}, {0.5, 0.5, 79}, {1.0, 0.5, 81}, {1.5, 1.0, 83}, {2.75, 0.25, 81}, {3.0, 1.0, 79},
        {4.0, 0.5, 76}, {4.5, 0.5, 79}, {5.0, 0.5, 81}, {5.5, 1.0, 86}, {6.75, 0.25, 83}, {7.0, 1.0, 81},
    };
    const std::vector<std::tuple<double, double, int>> answer = {
        {0.0, 0.5, 84}, {0.5, 0.5, 83}, {1.0, 1.0, 81}, {2.0, 0.5, 79}, {2.5, 0.5, 81}, {3.0, 1.0, 83},
        {4.0, 0.5, 86}, {4.5, 0.5, 83}, {5.0, 1.0, 81}, {6.0, 1.0, 78}, {7.0, 1.0, 75},
    };
    // Phrases last 8 beats: the riff at 16 and 24, the answer at 32 and the riff again at 40,
    // which ends on beat 48, the length of the loop.
    for (double start : {16.0, 24.0}) {
        for (const auto& [at, len, note] : riff) AddWrapped(t.lead, g.At(start + at), Lead(note, g.Seconds(len) - 0.03), 0.5f);
    }
    for (const auto& [at, len, note] : answer) AddWrapped(t.lead, g.At(32.0 + at), Lead(note, g.Seconds(len) - 0.03), 0.5f);
    for (const auto& [at, len, note] : riff) AddWrapped(t.lead, g.At(40.0 + at), Lead(note, g.Seconds(len) - 0.03), 0.5f);
    const float gains[5] = {0.95f, 0.8f, 0.4f, 0.3f, 0.4f};
    return MixDown(t, g, gains);
}

}  // namespace sfx
