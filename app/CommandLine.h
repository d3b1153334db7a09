#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

/// Parses the command line and runs the chosen mode; returns the process exit code.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
