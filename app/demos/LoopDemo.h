#pragma once

#include <ostream>

namespace demos {

/// Runs the frame loop headless for a few seconds: objects moving, a delayed call and a routine,
/// each reporting what it did. Returns the process exit code.
int RunLoopDemo(std::ostream& out);

}  // namespace demos
