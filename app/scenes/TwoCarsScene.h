#pragma once
// "two_cars": two car templates side by side on a ground line, framed by one camera. It stands
// in for the race scene when measuring what a race costs (memory, frame time) until the race exists.

namespace app {

/// Registers the scene "two_cars"; safe to call more than once.
void RegisterTwoCarsScene();

}  // namespace app
