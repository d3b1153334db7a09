#pragma once
// Starts a program that outlives us and is never waited for (a browser, a file manager).

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// Runs `program` (looked up on PATH when it has no '/') with `args`, each one argv element, no
/// shell involved; standard streams go to /dev/null. Succeeds once the program has been executed;
/// fails with the reason when it was not found or could not start.
Result<void> SpawnDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace engine
