#pragma once
// A whole race against the computer with no window or sound, through the game's own screens: the
// boot screen, the main menu's race button, the loader, the race scene on the selected (or given)
// map, the bet, the countdown, the race and the result screen's payout, with autopilots in place
// of the player's fingers, at a fixed 60 Hz unless told otherwise. The same options and data folder give the same
// result, byte for byte; the money is kept in the data folder as the game keeps it.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "race/GameplayManager.h"
#include "race/records/Replay.h"
#include "race/records/ShiftCoach.h"
#include "race/records/TimeSlip.h"
#include "vehicles/car/Autopilot.h"

class BetMenu;

namespace tools {

struct RaceOptions {
  int seed = 1;
  std::optional<int> car;         // index into the game's cars; none: the selected car
  std::optional<std::string> map; // a map folder under Maps/; none: the selected map
  std::optional<int> bet;         // none: the remembered bet or the opening bet
  Vehicles::Car::Autopilot::ShiftRule rule = Vehicles::Car::Autopilot::ShiftRule::Nice;
  float shiftAt = 0.93f;          // fraction of maxRpm, for AtFraction
  std::filesystem::path dataDir;  // empty: the preferences in memory
  /// A recorded race to play again instead: its car, map, levels and bet replace the options'.
  std::optional<Records::Replay> replay;
  /// Lengths of the frames in seconds, in turn and over again, as an uneven display gives them;
  /// empty: 60 Hz. A replay's frames last as recorded whatever this says.
  std::vector<float> frameSeconds;
};

struct RaceShift {
  int gear = 0;
  std::string quality;
  float rpm = 0.0f;
  float time = 0.0f;  // race seconds
};

struct RaceResult {
  bool playerWon = false;
  float playerTime = -1.0f, opponentTime = -1.0f;  // -1: did not finish
  float playerMaxSpeed = 0.0f;
  int bet = 0, moneyBefore = 0, moneyAfter = 0;
  std::string playerCar, opponentCar, map;
  /// The seed of the race: the options' own, or the one a replay keeps (none in older replays and
  /// in those of a window's race).
  std::optional<int> seed;
  std::vector<RaceShift> shifts, opponentShifts;
  std::vector<std::string> scenes;  // the screens the run passed, in order, the race scene last
  std::optional<Records::TimeSlip> playerSlip, opponentSlip;
  /// The coach's best up-shift rpm per gear of the player's car, and what each shift lost.
  std::vector<float> coachBestRpms;
  std::vector<Records::ShiftCoach::ShiftLoss> coachLosses;
  float gameSeconds = 0.0f;  // game time of the whole run, roll-in included
  std::string error;         // set when the race could not be run
  bool badArgument = false;  // the error is in the options
};

/// Logs every rated shift of `car` into `out`, timed on `manager`'s race clock; `out` must
/// outlive the car.
void RecordShifts(GameplayManager::CarInstance& car, const GameplayManager& manager, std::vector<RaceShift>& out);
/// Taps the bet screen's arrows towards `wanted` as a player would, ending on the nearest bet the
/// screen allows at or below it (or its lowest); none leaves the screen's opening bet.
void TapTheBet(BetMenu& menu, std::optional<int> wanted);
/// Runs one race headless.
RaceResult RunRace(const RaceOptions& options);
std::string ToJson(const RaceResult& result);
/// Runs the race and prints its JSON line on `out`: 0, 1 when the race cannot run, 2 when the
/// options name something that does not exist (with a line on `err`).
int RunRaceCommand(const RaceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tools
