#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace app {

/// Renders `scene` offscreen (no display needed) at width x height for `frames` frames of 1/60 s
/// and writes the last one to `file` as PNG. `frames` is at least 1 and each side within the
/// texture limit (the command line checks both). Returns 0, or non-zero with a line on `err`.
/// A given `dataDir` is the run's data folder and keeps its preferences; else they stay in memory.
/// `prepare`, when given, runs once the engine exists and before the scene loads; false (with its
/// own line on `err`) stops with exit code 2.
int RunScreenshot(const std::string& file, const std::string& scene, int frames, int width, int height,
                  const std::filesystem::path& dataDir, std::ostream& err,
                  const std::function<bool(std::ostream&)>& prepare = {});

}  // namespace app
