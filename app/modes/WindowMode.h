#pragma once

#include <ostream>
#include <string>

namespace app {

/// Runs `scene` in a resizable 1280x720 window at the display's refresh rate until the window is
/// closed or the scene asks to quit (the demo does on Escape). Returns 0, or non-zero with a line
/// on `err` when no window can be opened (no display) or the scene does not exist.
int RunWindow(const std::string& scene, std::ostream& err);

}  // namespace app
