#pragma once
// Starts a program that outlives us and is never waited for (a browser, a file manager).

#include <string>
#include <vector>

namespace engine {

/// Runs `program` (looked up on PATH when it has no '/') with `args`, each one argv element, no
/// shell involved; standard streams go to /dev/null. True once the program has been executed;
/// false with the reason in `error` when it was not found or could not start.
[[nodiscard]] bool SpawnDetached(const std::string& program, const std::vector<std::string>& args, std::string& error);

}  // namespace engine
