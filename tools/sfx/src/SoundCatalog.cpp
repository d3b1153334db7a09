#include "SoundCatalog.h"

#include "EffectSynth.h"
#include "EngineSynth.h"
#include "MusicSynth.h"

namespace sfx {

const std::vector<SoundEntry>& Catalog() {
    static const std::vector<SoundEntry> entries = {
        {"Engines/engine_four_small.wav", "engine", true, "small four-cylinder, 90 Hz firing at pitch 1",
         [] { return SynthEngine(FourSmallEngine()); }},
        {"Engines/engine_four_tuner.wav", "engine", true, "high-revving turbo four, 100 Hz firing at pitch 1",
         [] { return SynthEngine(FourTunerEngine()); }},
        {"Engines/engine_six.wav", "engine", true, "flat or inline six, 110 Hz firing at pitch 1",
         [] { return SynthEngine(SixEngine()); }},
        {"Engines/engine_v8.wav", "engine", true, "cross-plane V8 burble, 120 Hz firing at pitch 1",
         [] { return SynthEngine(V8Engine()); }},
        {"Car/turbo_whistle.wav", "car", true, "turbo spool whistle", TurboWhistleLoop},
        {"Car/nitro_hiss.wav", "car", true, "nitrous flow", NitroHissLoop},
        {"Car/skid.wav", "car", true, "tyre squeal", SkidLoop},
        {"Car/wind.wav", "car", true, "wind noise that follows speed", WindLoop},
        {"Car/blow_off.wav", "car", false, "turbo blow-off valve", BlowOff},
        {"Car/gear_shift.wav", "car", false, "gearbox clunk", GearClunk},
        {"Car/backfire_0.wav", "car", false, "exhaust backfire pop", [] { return Backfire(1); }},
        {"Car/backfire_1.wav", "car", false, "exhaust backfire pop", [] { return Backfire(2); }},
        {"Car/backfire_2.wav", "car", false, "exhaust backfire pop", [] { return Backfire(3); }},
        {"Race/countdown_tick.wav", "race", false, "countdown 3, 2, 1", CountdownTick},
        {"Race/countdown_go.wav", "race", false, "start signal", CountdownGo},
        {"UI/coins_collect.wav", "ui", false, "money display counting", Coins},
        {"UI/button_click_0.wav", "ui", false, "plain button", [] { return ButtonClick(0); }},
        {"UI/button_click_1.wav", "ui", false, "confirm button", [] { return ButtonClick(1); }},
        {"UI/button_click_2.wav", "ui", false, "back or cancel button", [] { return ButtonClick(2); }},
        {"Music/music_menu.wav", "music", true, "menus: 98 bpm, 8 bars", MenuMusicLoop},
        {"Music/music_race.wav", "music", true, "races: 140 bpm, 12 bars", RaceMusicLoop},
    };
    return entries;
}

}  // namespace sfx
