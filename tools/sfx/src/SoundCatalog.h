#pragma once
// Every sound of the game: where it goes, what it is for, and the recipe that makes it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Signal.h"

namespace sfx {

/// What an engine loop is a recording of, written to sounds.json for the car templates and tests.
struct EngineLoopInfo {
    std::string set;          ///< the engine, e.g. "engine_v8"
    int cylinders = 4;
    double rpm = 0;           ///< engine speed the loop plays at pitch 1
    bool onThrottle = true;
    bool layer = true;        ///< one of the rpm layers the game crossfades; false for the single reference loop
};

struct SoundEntry {
    std::string file;      ///< path under the sounds folder
    std::string category;  ///< engine, car, race, ui, music
    bool loop = false;
    std::string note;
    std::function<Buffer()> make;
    std::optional<EngineLoopInfo> engine;
};

/// The rpm of every engine layer, lowest first: idle, low, mid and high revs.
const std::vector<double>& EngineLayerRpms();

const std::vector<SoundEntry>& Catalog();

}  // namespace sfx
