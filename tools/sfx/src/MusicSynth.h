#pragma once
// Two short electronic loops, sequenced in code: a calm one for the menus and a driving one for
// races. Notes ringing past the end wrap to the start and the echo runs around the loop, so the
// loops repeat without a seam.
#include "Signal.h"

namespace sfx {

Buffer MenuMusicLoop();
Buffer RaceMusicLoop();

}  // namespace sfx
