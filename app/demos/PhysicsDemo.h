#pragma once

#include <ostream>

namespace demos {

/// Drives a two-wheeled car over a hilly ground chain for 10 s of game time in the headless loop,
/// reporting its position and speed every two seconds. Returns the process exit code.
int RunPhysicsDemo(std::ostream& out);

}  // namespace demos
