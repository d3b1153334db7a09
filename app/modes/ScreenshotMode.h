#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace app {

/// Renders `scene` offscreen (no display needed) at width x height for `frames` frames of 1/60 s
/// and writes the last one to `file` as PNG. Returns 0, or non-zero with a line on `err`.
/// `prepare`, when given, runs once the engine exists and before the scene loads; false (with its
/// own line on `err`) stops with exit code 2.
int RunScreenshot(const std::string& file, const std::string& scene, int frames, int width, int height,
                  std::ostream& err, const std::function<bool(std::ostream&)>& prepare = {});

}  // namespace app
