#pragma once
// One race as a small file: what it was run with (the random state at the race scene's load, the
// player's car, map, bet, the frame the bet was placed and the performance levels) and every input the player's driver took, one a
// frame from the first frame of the race scene, with each frame's length. The same build replays it
// to the same frame.
//
// The file: "DRREPLAY", a format version, the fields, the frame lengths, the seed and the inputs
// as runs of equal frames, and a checksum of everything before it. Version 3 files (no seed) and
// version 2 files (no seed, every frame 1/60 s) are read as before. Decode refuses anything else with a message and never holds more than kMaxFrames
// inputs or frame lengths.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Result.h"
#include "vehicles/car/DriverInput.h"

namespace Records {

class Replay {
 public:
  static constexpr std::uint32_t kVersion = 4;
  /// The format before the seed was kept.
  static constexpr std::uint32_t kUnseededVersion = 3;
  /// The oldest format this build reads: its races ran at 60 Hz and hold no frame lengths.
  static constexpr std::uint32_t kFixedRateVersion = 2;
  /// Longest map name and most frames a replay may hold (two hours at 60 Hz).
  static constexpr std::size_t kMaxMapName = 256;
  static constexpr std::uint32_t kMaxFrames = 60u * 60u * 120u;

  engine::Random::State randomState;
  /// The seed the run's random generator was started from, which led to randomState; none when
  /// the run was never seeded (a window's race) or the file is older than the seed.
  std::optional<std::int32_t> seed;
  int carIndex = 0;
  std::string map;  // map folder
  int bet = 0;
  /// When the bet was placed: after this many frames of the race scene, during the next frame
  /// (a tap) or between two frames (a tool).
  std::uint32_t betFrame = 0;
  bool betInFrame = false;
  /// Motor, transmission, turbo, nitro, tyres; none when the car had no performance record (the
  /// computer's levels are drawn only against a record).
  std::optional<std::array<int, 5>> levels;
  std::vector<Vehicles::Car::DriverInput> frames;
  /// The engine's clocks when the race scene loaded (seconds): the game reads them as floats, so
  /// the race depends on them to the last bit.
  struct Clocks {
    double time = 0.0, fixedTime = 0.0, unscaledTime = 0.0;
    /// Game time not yet run as fixed steps.
    double fixedStepCarry = 0.0;
    bool operator==(const Clocks&) const = default;
  };
  Clocks clocks;
  /// Each frame's length in FrameTicks from the race scene's first frame; frames past its end (and
  /// every frame of an old replay) are 1/60 s.
  std::vector<std::uint16_t> frameTicks;

  /// Seconds of frame `frame` of the race scene.
  float FrameSeconds(std::size_t frame) const;

  bool operator==(const Replay&) const = default;

  std::vector<std::uint8_t> Encode() const;
  static engine::Result<Replay> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Records
