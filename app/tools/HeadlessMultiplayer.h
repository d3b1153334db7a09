#pragma once
// One phone of a multiplayer race with no window or sound: the lobby, then the race against the
// other phone, an autopilot on the player's controls, at 60 frames a second of real time (the two
// phones' clocks must run together). The host hosts at once; the joiner looks for a host by
// broadcast and never hosts. Each prints the race's JSON line with `mode` "multiplayer", its
// `role` and the winning role, so the two lines can be compared, and notes each step of its
// session on the log with the wall clock's time. A game that breaks off shows the disconnected
// screen; with rejoins left the phone's player goes back from there through the main menu to the
// lobby and plays again.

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
  int rejoins = 0;                             // times a broken-off game goes back to the lobby
};

/// A networked game that broke off before its result, as this phone saw it.
struct SessionBreak {
  double at = 0.0;       // wall-clock seconds since the epoch when the link's end was noticed
  std::string reason;    // why the link ended ("connection lost", "server full", ...)
  std::string bet;       // what became of the bet: "none", "refunded" or "charged"
  int moneyAfter = 0;
  std::string screen;    // the screen the phone showed next
};

/// How a run ended without a race: the host turned this phone away, or the host that answered
/// never took the connection.
enum class MultiplayerFailure { None, Other, Refused, Unreachable };

struct MultiplayerResult {
  RaceResult race;
  std::string winnerRole;  // "host", "joiner" or "both"
  /// Every 0.1 s of race: race seconds at the last physics step, the player's and the opponent's
  /// body x as drawn here.
  std::vector<std::array<float, 3>> track;
  std::vector<SessionBreak> breaks;  // in order, the games before the last one
  MultiplayerFailure failure = MultiplayerFailure::None;
};

/// Runs one phone; its session's steps go to `log`.
MultiplayerResult RunMultiplayer(const MultiplayerOptions& options, std::ostream& log);
std::string ToJson(const MultiplayerResult& result, bool host);
/// Runs one phone and prints its JSON line on `out`, its session's steps and any error on `err`.
/// Exit codes: 0 a race was run; 1 it could not be (the other phone never came, the link broke
/// with no rejoin left); 2 bad options; 3 the host refused this phone (full, or another protocol
/// version or game); 4 the host that answered never took the connection.
int RunMultiplayerCommand(const MultiplayerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tools
