#pragma once
// Playing a recorded race again: reading the replay file and setting the game up as the race was
// (car, performance levels, map, the random state, the bet and the player's inputs).

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "race/records/Replay.h"

namespace tools {

/// The replay in `file`; the message says why a file is refused (missing, too large, damaged).
engine::Result<Records::Replay> LoadReplay(const std::filesystem::path& file);

/// Makes the next race scene replay `replay`: selects its car with its levels, its map, and hands
/// it to the race's recorder. Needs a game engine; the message when the replay's car is not in
/// this game (nothing changed then).
std::optional<std::string> PrepareReplay(const Records::Replay& replay);

}  // namespace tools
