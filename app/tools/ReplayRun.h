#pragma once
// Playing a recorded race again: reading the replay file, setting the game up as the race was
// (car, performance levels, map, the random state and the player's inputs), and, in the window,
// placing the recorded bet at the frame the headless race places it.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "race/records/Replay.h"

namespace engine {
class Engine;
}

namespace tools {

/// The replay in `file`; the message says why a file is refused (missing, too large, damaged).
engine::Result<Records::Replay> LoadReplay(const std::filesystem::path& file);

/// Makes the next race scene replay `replay`: selects its car with its levels, its map, and hands
/// it to the race's recorder. Needs a game engine; the message when the replay's car is not in
/// this game (nothing changed then).
std::optional<std::string> PrepareReplay(const Records::Replay& replay);

/// The window's frame step for a replay: fixed 60 Hz frames, the recorded bet placed on the
/// bet screen the frame after it opens, as the headless race does.
class ReplayPacer {
 public:
  explicit ReplayPacer(int bet) : m_bet(bet) {}
  /// One frame; always true (the window's close ends the run).
  bool Step(engine::Engine& engine);

 private:
  int m_bet;
  bool m_sawBetScreen = false;
  bool m_placed = false;
};

}  // namespace tools
