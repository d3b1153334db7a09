#pragma once

#include <ostream>
#include <string>

namespace app {

/// Renders `scene` offscreen (no display needed) at width x height for `frames` frames of 1/60 s
/// and writes the last one to `file` as PNG. Returns 0, or non-zero with a line on `err`.
int RunScreenshot(const std::string& file, const std::string& scene, int frames, int width, int height,
                  std::ostream& err);

}  // namespace app
