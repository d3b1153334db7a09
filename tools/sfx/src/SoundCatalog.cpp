/*
 * Builds the list of sounds once, on the first call to Catalog, and hands out the same list
 * afterwards. Engine entries are generated from kEngines and EngineLayerRpms, then the
 * hand-written entries follow. Each entry carries a recipe in make, so building the list renders
 * no audio; a sound is synthesised when its make is called.
 */
#include "SoundCatalog.h"

#include <cstdio>

#include "EffectSynth.h"
#include "EngineSynth.h"
#include "MusicSynth.h"

namespace sfx {
namespace {

// One row per engine. The set name becomes the start of the file names and is repeated in
// EngineLoopInfo, so changing it renames that engine's files as well.
struct EngineKind {
    const char* set;
    const char* what;
    EngineVoice (*voice)();
    double referenceRpm;  // where the single reference loop sits: its firing frequency is the one in its note
};

const EngineKind kEngines[] = {
    {"engine_four_small", "small four-cylinder", FourSmallEngine, 2700},
    {"engine_four_tuner", "high-revving turbo four", FourTunerEngine, 3000},
    {"engine_six", "flat or inline six", SixEngine, 2205},
    {"engine_v8", "cross-plane V8 burble", V8Engine, 1800},
};

// The pattern must consume exactly one double. Text beyond 95 characters is cut off by snprintf
// rather than overrunning the array.
std::string Format(const char* pattern, double a) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

// Adds nine entries per engine: one reference loop, then an on-throttle and an off-throttle loop
// for each of the four layer speeds.
void AddEngines(std::vector<SoundEntry>& out) {
    for (const EngineKind& e : kEngines) {
        const EngineVoice voice = e.voice();
        const std::string set = e.set;
        const double ref = e.referenceRpm;
        // The recipe captures voice and ref by value because it is called long after these loop
        // variables are gone. The reference is marked as on throttle and not a layer.
        out.push_back({"Engines/" + set + ".wav", "engine", true,
                       std::string(e.what) + Format(", %.0f Hz firing at pitch 1", FiringHz(voice.cylinders, ref)),
                       [voice, ref] { return SynthEngine(voice, {ref, 1.0, 1.0}); },
                       EngineLoopInfo{set, voice.cylinders, ref, true, false}});
        for (double rpm : EngineLayerRpms()) {
            for (bool on : {true, false}) {
                // Builds names such as "engine_v8_on_2400"; the speed is printed without decimals,
                // so two layer speeds that round to the same number would share a file name.
                const std::string name = set + (on ? "_on_" : "_off_") + Format("%.0f", rpm);
                out.push_back({"Engines/" + name + ".wav", "engine", true,
                               std::string(e.what) + Format(" at %.0f rpm, ", rpm) + (on ? "on" : "off") + " the throttle",
                               [voice, rpm, on] { return SynthEngine(voice, {rpm, on ? 1.0 : 0.0, 0.8}); },
                               EngineLoopInfo{set, voice.cylinders, rpm, on, true}});
            }
        }
    }
}

}  // namespace

// A cycle is two revolutions, so it lasts 44100 * 120 / rpm samples: 5292 at 1000 rpm, 2205 at
// 2400, 1260 at 4200 and 840 at 6300. A new speed should divide 5292000 evenly, and it adds two
// files per engine.
const std::vector<double>& EngineLayerRpms() {
    // Each gives a whole number of samples per engine cycle at 44.1 kHz.
    static const std::vector<double> rpms = {1000, 2400, 4200, 6300};
    return rpms;
}

const std::vector<SoundEntry>& Catalog() {
    // The static is filled by a lambda that runs once, so returned references stay valid until the
    // program ends.
    static const std::vector<SoundEntry> entries = [] {
        std::vector<SoundEntry> e;
        AddEngines(e);
        const std::vector<SoundEntry> rest = {
            {"Car/turbo_whistle.wav", "car", true, "turbo spool whistle", TurboWhistleLoop, {}},
            {"Car/nitro_hiss.wav", "car", true, "nitrous flow", NitroHissLoop, {}},
            {"Car/skid.wav", "car", true, "tyre squeal", SkidLoop, {}},
            {"Car/wind.wav", "car", true, "wind noise that follows speed", WindLoop, {}},
            {"Car/blow_off.wav", "car", false, "turbo blow-off valve", BlowOff, {}},
            {"Car/gear_shift.wav", "car", false, "gearbox clunk", GearClunk, {}},
            {"Car/backfire_0.wav", "car", false, "exhaust backfire pop", [] { return Backfire(1); }, {}},
            {"Car/backfire_1.wav", "car", false, "exhaust backfire pop", [] { return Backfire(2); }, {}},
            {"Car/backfire_2.wav", "car", false, "exhaust backfire pop", [] { return Backfire(3); }, {}},
            {"Race/countdown_tick.wav", "race", false, "countdown 3, 2, 1", CountdownTick, {}},
            {"Race/countdown_go.wav", "race", false, "start signal", CountdownGo, {}},
            {"UI/coins_collect.wav", "ui", false, "money display counting", Coins, {}},
            {"UI/button_click_0.wav", "ui", false, "plain button", [] { return ButtonClick(0); }, {}},
            {"UI/button_click_1.wav", "ui", false, "confirm button", [] { return ButtonClick(1); }, {}},
            {"UI/button_click_2.wav", "ui", false, "back or cancel button", [] { return ButtonClick(2); }, {}},
            {"Music/music_menu.wav", "music", true, "menus: 98 bpm, 8 bars", MenuMusicLoop, {}},
            {"Music/music_race.wav", "music", true, "races: 140 bpm, 12 bars", RaceMusicLoop, {}},
        };
        // Engines come first and the rest keep their written order. Their empty last field leaves
        // engine without a value, which tells them apart from engine loops.
        e.insert(e.end(), rest.begin(), rest.end());
        return e;
    }();
    return entries;
}

}  // namespace sfx
