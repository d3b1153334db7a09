/*
 * Converts a best run between a race trace, poses in memory and the bytes of a ghost file, and
 * finds the pose for a moment between two stored frames. Decode checks the bytes in stages, each
 * making the next one's reads possible, and it enforces the time order that the search in At
 * depends on.
 */
#include "race/records/GhostRun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "race/records/Fnv1a.h"
#include "race/records/RaceTrace.h"

namespace Records {

namespace {
constexpr char kMagic[8] = {'D', 'R', 'G', 'H', 'O', 'S', 'T', '1'};
constexpr std::size_t kPoseBytes = 16;

// Lowest byte first, whatever the machine's own order; GetU32 reads it back the same way.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Does no bounds check: the caller must make sure that four bytes follow `at`.
std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
  return v;
}
float Mix(float a, float b, float f) { return a + (b - a) * f; }
}  // namespace

GhostRun GhostRun::FromTrace(const RaceTrace& trace) {
  GhostRun run;
  for (const auto& s : trace.samples()) run.poses.push_back({s.time, s.distance, s.height, s.angle});
  return run;
}

GhostRun::Pose GhostRun::At(float time) const {
  if (poses.empty()) return {};
  if (time <= poses.front().time) return poses.front();
  if (time >= poses.back().time) return poses.back();
  // Here `time` lies past the first pose and short of the last, so the search finds a later pose
  // that has one before it.
  const auto b = std::upper_bound(poses.begin(), poses.end(), time, [](float t, const Pose& p) { return t < p.time; });
  const Pose& hi = *b;
  const Pose& lo = *(b - 1);
  // Between poses at 1.0 s and 1.5 s, a time of 1.25 s gives 0.5.
  const float f = hi.time > lo.time ? (time - lo.time) / (hi.time - lo.time) : 1.0f;
  // The turn goes the short way round, so 359° to 1° passes through 0°.
  const float turn = std::remainder(hi.angle - lo.angle, 360.0f);
  // The angle is not wrapped: halfway from 359° to 1° it comes out as 360°.
  return {time, Mix(lo.distance, hi.distance, f), Mix(lo.height, hi.height, f), lo.angle + turn * f};
}

std::vector<std::uint8_t> GhostRun::Encode() const {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutU32(out, static_cast<std::uint32_t>(poses.size()));
  for (const Pose& p : poses)
    for (float v : {p.time, p.distance, p.height, p.angle}) PutU32(out, std::bit_cast<std::uint32_t>(v));
  // The checksum is worked out before its own bytes are appended, so it covers magic, count and
  // poses.
  PutU32(out, Fnv1a(out));
  return out;
}

engine::Result<GhostRun> GhostRun::Decode(std::span<const std::uint8_t> bytes) {
  using R = engine::Result<GhostRun>;
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return R::Fail("not a ghost (it does not start with DRGHOST1)");
  // Magic, count and checksum make 16 bytes, the length of a run without poses; anything shorter
  // could not be read below.
  if (bytes.size() < sizeof kMagic + 8) return R::Fail("the ghost is cut short");
  const std::uint32_t count = GetU32(bytes, sizeof kMagic);
  // Refused before memory is reserved, so a damaged count cannot ask for a huge block.
  if (count > kMaxFrames) return R::Fail("the ghost claims " + std::to_string(count) + " frames, more than a race has");
  // Two frames must make exactly 8 + 4 + 32 + 4 = 48 bytes, which keeps the reads in the loop
  // inside the data.
  if (bytes.size() != sizeof kMagic + 4 + std::size_t{count} * kPoseBytes + 4) return R::Fail("the ghost is cut short or too long");
  if (GetU32(bytes, bytes.size() - 4) != Fnv1a(bytes.first(bytes.size() - 4))) return R::Fail("the ghost is damaged (its checksum does not match)");
  GhostRun run;
  run.poses.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = sizeof kMagic + 4 + std::size_t{i} * kPoseBytes;
    Pose p{std::bit_cast<float>(GetU32(bytes, at)), std::bit_cast<float>(GetU32(bytes, at + 4)), std::bit_cast<float>(GetU32(bytes, at + 8)),
           std::bit_cast<float>(GetU32(bytes, at + 12))};
    // Equal times are allowed, but a step back in time would break the binary search in At.
    if (!std::isfinite(p.time) || !std::isfinite(p.distance) || !std::isfinite(p.height) || !std::isfinite(p.angle) ||
        (!run.poses.empty() && p.time < run.poses.back().time))
      return R::Fail("the ghost's frame " + std::to_string(i) + " is not a place on the strip");
    run.poses.push_back(p);
  }
  return R::Ok(std::move(run));
}

}  // namespace Records
