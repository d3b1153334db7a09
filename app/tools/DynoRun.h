#pragma once
// The dyno tool: one car with the given performance levels on the dyno, its torque and power over
// engine speed printed as CSV and drawn as a PNG chart, with the next motor level's curves beside
// them when there is one.

#include <array>
#include <filesystem>
#include <ostream>

namespace tools {

struct DynoOptions {
  int car = 0;
  std::array<int, 5> levels{};  // motor, transmission, turbo, nitro, tires
  std::filesystem::path chart;  // the PNG to write
  std::filesystem::path dataDir;
};

/// Prints the CSV on `out` and writes the chart: 0; 1 when the car cannot be set up or the chart
/// not written; 2 when the options name a car or level that does not exist (with a line on `err`).
int RunDynoCommand(const DynoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tools
