#pragma once
// The car and interface sounds other than engines and music.
#include <cstdint>

#include "Signal.h"

namespace sfx {

// Loops: every periodic part has a whole number of cycles in the loop and noise is filtered
// around the loop, so they repeat without a seam.
Buffer TurboWhistleLoop();
Buffer NitroHissLoop();
Buffer SkidLoop();
Buffer WindLoop();

// One-shots, starting and ending at silence.
Buffer BlowOff();
Buffer GearClunk();
Buffer Backfire(std::uint64_t seed);
Buffer CountdownTick();
Buffer CountdownGo();
Buffer Coins();
Buffer ButtonClick(int variant);

}  // namespace sfx
