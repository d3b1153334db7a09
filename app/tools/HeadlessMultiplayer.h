#pragma once
// One phone of a multiplayer race with no window or sound: the lobby, then the race against the
// other phone, an autopilot on the player's controls, at 60 frames a second of real time (the two
// phones' clocks must run together). The host hosts at once; the joiner looks for a host by
// broadcast and never hosts. Each prints the race's JSON line with `mode` "multiplayer", its
// `role` and the winning role, so the two lines can be compared.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/HeadlessRace.h"

namespace tools {

struct MultiplayerOptions {
  bool host = false;
  std::optional<std::uint16_t> port;           // the game's port; none: the engine's
  std::optional<std::uint16_t> discoveryPort;  // none: the discovery's own
  std::vector<std::string> broadcast;          // where the joiner's requests go; empty: every interface
  int seed = 1;
  std::optional<int> car;
  std::optional<int> bet;
  Vehicles::Car::Autopilot::ShiftRule rule = Vehicles::Car::Autopilot::ShiftRule::Nice;
  bool track = false;                          // add the sampled car positions to the line
  std::filesystem::path dataDir;
  double lobbySeconds = 30.0;                  // real seconds to find the other phone
};

struct MultiplayerResult {
  RaceResult race;
  std::string winnerRole;  // "host", "joiner" or "both"
  /// Every 0.1 s of race: race seconds at the last physics step, the player's and the opponent's
  /// body x as drawn here.
  std::vector<std::array<float, 3>> track;
};

MultiplayerResult RunMultiplayer(const MultiplayerOptions& options);
std::string ToJson(const MultiplayerResult& result, bool host);
/// Runs one phone and prints its JSON line on `out`: 0, 1 when the race could not be run (the
/// other phone never came, the link broke), with a line on `err`.
int RunMultiplayerCommand(const MultiplayerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tools
