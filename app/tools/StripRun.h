#pragma once
// One car on a flat drag strip, launched at full throttle and shifted up by a rule: how we tune
// the cars and how a newcomer sees the simulation work.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vehicles/car/Autopilot.h"

namespace engine {
class Engine;
}

class TuningManager;

namespace tools {

using ShiftRule = Vehicles::Car::Autopilot::ShiftRule;

/// Before the clock starts the car stands on the brake in first gear, then revs against the
/// pressed clutch through the countdown.
inline constexpr float kStripSettleSeconds = 1.5f;
inline constexpr float kStripRevSeconds = 3.0f;

struct StripOptions {
  int car = 0;
  ShiftRule rule = ShiftRule::Nice;
  float shiftAt = 0.93f;          // fraction of maxRpm, for AtFraction
  std::array<int, 5> levels{};    // motor, transmission, turbo, nitro, tires
  float distance = 1500.0f;       // world units to cover
  float maxTime = 120.0f;         // seconds of race time before giving up
  float seriesStep = 0.5f;        // seconds between two lines of the time series
  std::string recordAudio;        // a WAV file to mix the car's sound into, from the start line on; empty: none
  std::filesystem::path dataDir;  // the run's data folder and preferences; empty keeps them in memory
  /// Who drives, given the strip's plan; the plan's autopilot when empty (tests record and
  /// replay through it).
  std::function<std::shared_ptr<Vehicles::Car::DriverInputSource>(const Vehicles::Car::Autopilot::Plan&)> pilot;
};

struct StripShift {
  int gear = 0;
  std::string quality;
  float rpm = 0.0f;
  float time = 0.0f;
};

struct StripResult {
  std::string car;
  float timeTo30 = -1.0f;    // seconds to 30 km/h, -1 when never reached: how quickly the car is away
  float timeTo100 = -1.0f;   // seconds to 100 km/h, -1 when never reached
  float releaseRpm = 0.0f;   // engine speed when the clutch is let out, rpm
  float launchRpm = 0.0f;    // lowest engine speed in first gear, as a fraction of maxRpm: the bog
  float timeToQuarterMile = -1.0f;  // seconds to 402.3 units, -1 when never reached: the classic drag race
  float timeTo1500 = -1.0f;  // seconds to the distance, -1 when never reached
  float topSpeed = 0.0f;     // km/h
  float distance = 0.0f;     // covered when the run ended
  std::vector<StripShift> shifts;
  float simulatedSeconds = 0.0f;  // game time of the whole run, the start line included
  double loopWallSeconds = 0.0;   // wall-clock time spent in the frame loop (setup and loading not counted)
  std::string error;              // set when the run could not start
  bool badArgument = false;       // the error is in the options (a car or level that does not exist)
};

/// Readies a headless engine for a strip: the game on silent sound, the preferences in `dataDir`
/// (in memory when empty) and fresh settings caches.
void PrepareStripEngine(engine::Engine& engine, const std::filesystem::path& dataDir = {});
/// What is wrong with `levels` (motor, transmission, turbo, nitro, tires) for the car `tag` whose
/// tuning is `tuning`; empty when every level exists.
std::string LevelsBeyondTheCar(const std::array<int, 5>& levels, const TuningManager& tuning, const std::string& tag);
/// A flat ground from behind the start line to `length` units ahead of it.
void LayStrip(float length);

/// Runs the strip headless; writes the time series to `series` when given.
StripResult RunStrip(const StripOptions& options, std::ostream* series);
std::string ToJson(const StripResult& result);

/// Runs the strip with its time series and JSON summary on `out`: 0, 1 when the run cannot start,
/// 2 when the options name a car or level that does not exist (with a line on `err`).
int RunStripCommand(const StripOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tools
