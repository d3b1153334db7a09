#pragma once
// Every sound of the game: where it goes, what it is for, and the recipe that makes it.
#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace sfx {

struct SoundEntry {
    std::string file;      ///< path under the sounds folder
    std::string category;  ///< engine, car, race, ui, music
    bool loop = false;
    std::string note;
    std::function<Buffer()> make;
};

const std::vector<SoundEntry>& Catalog();

}  // namespace sfx
