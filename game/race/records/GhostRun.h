#pragma once
// The path of a personal-best run, kept to race against: where the car's body was at each frame
// of the race clock (distance from the start line, height above it, turn of the body). A ghost
// only retraces it, so it needs no physics and always runs the best run exactly.
//
// The file: "DRGHOST1", the number of frames, four floats a frame, and a checksum; Decode refuses
// anything else with a message and never holds more than kMaxFrames frames.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Result.h"

namespace Records {

class RaceTrace;

class GhostRun {
 public:
  static constexpr std::uint32_t kMaxFrames = 60u * 60u * 10u;  // ten minutes at 60 Hz

  struct Pose {
    float time = 0.0f;      // race seconds
    float distance = 0.0f;  // world units from the start line
    float height = 0.0f;    // world units above the start line
    float angle = 0.0f;     // degrees
    bool operator==(const Pose&) const = default;
  };

  std::vector<Pose> poses;  // in race-clock order

  bool operator==(const GhostRun&) const = default;

  /// The run of `trace`, frame by frame.
  static GhostRun FromTrace(const RaceTrace& trace);
  /// The pose at race second `time`, between the two frames around it; the first pose before the
  /// run, the last after it. A run without poses stands at the line.
  Pose At(float time) const;

  std::vector<std::uint8_t> Encode() const;
  static engine::Result<GhostRun> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Records
