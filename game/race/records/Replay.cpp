/*
 * Turns a Replay into bytes and back. Encode writes the fields through Out in a fixed order, packs
 * frame lengths and inputs into runs, and closes with a checksum. Decode tests the magic, version
 * and checksum first, then walks In through the same order, taking the frame lengths and the seed
 * according to the version, and returns a whole Replay or a failure message. The format carries no
 * field names, so a change of order or width in Encode must be matched in Decode, ReadFrameLengths
 * and the run size constants.
 */
#include "race/records/Replay.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "race/records/Fnv1a.h"
#include "race/records/FrameTicks.h"

namespace Records {

namespace {

constexpr char kMagic[8] = {'D', 'R', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::uint8_t kShiftUp = 1, kShiftDown = 2, kNitro = 4;
// Bytes of one run: repeat count, throttle, clutch, buttons.
constexpr std::size_t kRunBytes = 4 + 4 + 4 + 1;
// Bytes of one run of equal frame lengths: repeat count, ticks.
constexpr std::size_t kTickRunBytes = 4 + 2;


// Appends values low byte first by shifting, so the layout does not depend on the byte order of
// the machine. Floats go out as their raw bits and come back exactly.
class Out {
 public:
  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  std::vector<std::uint8_t> bytes;
};

// Reads little-endian fields off the front of a span; once short, every later read fails too.
class In {
 public:
  explicit In(std::span<const std::uint8_t> b) : m_bytes(b) {}
  std::optional<std::uint32_t> U32() {
    // m_at never passes the end of the span, so this subtraction cannot wrap.
    if (m_bytes.size() - m_at < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(m_bytes[m_at++]) << (8 * i);
    return v;
  }
  std::optional<std::uint16_t> U16() {
    // The declarators are evaluated left to right, so the low byte is taken first. If lo fails, hi
    // fails as well, which is why testing hi alone is enough.
    auto lo = U8(), hi = U8();
    if (!hi) return std::nullopt;
    return static_cast<std::uint16_t>(*lo | (*hi << 8));
  }
  std::optional<std::uint8_t> U8() {
    if (m_at >= m_bytes.size()) return std::nullopt;
    return m_bytes[m_at++];
  }
  std::optional<float> F32() {
    auto v = U32();
    if (!v) return std::nullopt;
    return std::bit_cast<float>(*v);
  }
  std::optional<double> F64() {
    auto lo = U32(), hi = U32();
    if (!hi) return std::nullopt;
    return std::bit_cast<double>(static_cast<std::uint64_t>(*lo) | (static_cast<std::uint64_t>(*hi) << 32));
  }
  std::optional<std::string> Text(std::size_t length) {
    if (m_bytes.size() - m_at < length) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
    m_at += length;
    return s;
  }
  std::size_t left() const { return m_bytes.size() - m_at; }

 private:
  std::span<const std::uint8_t> m_bytes;
  std::size_t m_at = 0;
};

// Runs of equal values: a held pedal or a steady frame rate is one run however long it lasts.
template <class T>
std::vector<std::pair<std::uint32_t, T>> Runs(const std::vector<T>& values) {
  // Order is kept and only neighbours merge: 5, 5, 7, 5 becomes (2, 5), (1, 7), (1, 5). As inputs,
  // 600 equal frames take one run of 13 bytes.
  std::vector<std::pair<std::uint32_t, T>> runs;
  for (const auto& v : values) {
    if (!runs.empty() && runs.back().second == v)
      ++runs.back().first;
    else
      runs.emplace_back(1u, v);
  }
  return runs;
}

// Both ends are allowed; NaN and infinity are refused.
bool Pedal(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }

// The frame lengths of a replay into `r`; what is wrong with them otherwise.
std::optional<std::string> ReadFrameLengths(In& in, Replay& r) {
  const std::string shortFile = "the replay is cut short or damaged";
  auto time = in.F64(), fixedTime = in.F64(), unscaledTime = in.F64(), carry = in.F64();
  auto tickCount = in.U32(), runCount = in.U32();
  // These reads are all at least four bytes wide, so a failure in an earlier one leaves too little
  // for the last. Testing runCount therefore covers the values dereferenced below.
  if (!runCount) return shortFile;
  r.clocks = {*time, *fixedTime, *unscaledTime, *carry};
  for (double clock : {*time, *fixedTime, *unscaledTime})
    if (!std::isfinite(clock) || clock < 0.0) return "the replay's clocks are not times";
  if (!std::isfinite(*carry) || *carry < 0.0 || *carry > 1.0) return "the replay's fixed step carry is not a fraction of a step";
  // The count is limited before any run is expanded, because a few bytes of runs can stand for a
  // very long list.
  if (*tickCount > Replay::kMaxFrames) return "the replay claims " + std::to_string(*tickCount) + " frame lengths, more than a race has";
  // Each run covers at least one frame, so there can't be more runs than frames. The size test
  // asks only for enough bytes, since more fields follow the frame lengths.
  if (*runCount > *tickCount || in.left() < std::size_t{*runCount} * kTickRunBytes)
    return "the replay's frame lengths are cut short";
  for (std::uint32_t i = 0; i < *runCount; ++i) {
    auto repeat = in.U32();
    auto ticks = in.U16();
    if (!ticks) return "the replay's frame lengths are cut short";
    // This test keeps frameTicks.size() at or below tickCount, so the subtraction cannot wrap.
    // With 100 frames claimed and 90 expanded, a repeat of 11 is refused before it is inserted.
    if (*repeat == 0 || *repeat > *tickCount - r.frameTicks.size()) return "the replay's frame length runs do not add up to its frames";
    if (*ticks == 0 || *ticks > FrameTicks::kMax)
      return "the replay holds a frame " + std::to_string(*ticks) + " ticks long (frame " + std::to_string(r.frameTicks.size()) + ")";
    r.frameTicks.insert(r.frameTicks.end(), *repeat, *ticks);
  }
  // The loop refuses runs that go over the count; this catches runs that end below it.
  if (r.frameTicks.size() != *tickCount) return "the replay's frame length runs do not add up to its frames";
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> Replay::Encode() const {
  Out o;
  o.bytes.insert(o.bytes.end(), std::begin(kMagic), std::end(kMagic));
  o.U32(kVersion);
  for (std::uint32_t s : {randomState.s0, randomState.s1, randomState.s2, randomState.s3}) o.U32(s);
  o.I32(carIndex);
  o.U32(static_cast<std::uint32_t>(map.size()));
  o.bytes.insert(o.bytes.end(), map.begin(), map.end());
  o.I32(bet);
  o.U32(betFrame);
  o.U8(betInFrame ? 1 : 0);
  o.U8(levels ? 1 : 0);
  // Five levels are written even when there are none, as zeros, so the fields after them stay at
  // the same offset from here. The flag before them tells absent levels from real zeros.
  for (int level : levels.value_or(std::array<int, 5>{})) o.I32(level);
  for (double clock : {clocks.time, clocks.fixedTime, clocks.unscaledTime, clocks.fixedStepCarry}) o.F64(clock);
  const auto tickRuns = Runs(frameTicks);
  o.U32(static_cast<std::uint32_t>(frameTicks.size()));
  o.U32(static_cast<std::uint32_t>(tickRuns.size()));
  for (const auto& [repeat, ticks] : tickRuns) {
    o.U32(repeat);
    o.U16(ticks);
  }
  o.U8(seed ? 1 : 0);
  // As with the levels, the value is written either way and the flag tells a seed of 0 from no
  // seed.
  o.I32(seed.value_or(0));
  o.U32(static_cast<std::uint32_t>(frames.size()));
  const auto runs = Runs(frames);
  o.U32(static_cast<std::uint32_t>(runs.size()));
  for (const auto& [repeat, f] : runs) {
    o.U32(repeat);
    o.F32(f.throttle);
    o.F32(f.clutch);
    // One bit per button: shift up together with nitro is 1 | 4 = 5.
    o.U8(static_cast<std::uint8_t>((f.shiftUp ? kShiftUp : 0) | (f.shiftDown ? kShiftDown : 0) | (f.nitro ? kNitro : 0)));
  }
  // The argument is computed before U32 appends anything, so the checksum does not cover its own
  // four bytes.
  o.U32(Fnv1a(o.bytes));
  // bytes is a member of a local, which a plain return would copy.
  return std::move(o.bytes);
}

float Replay::FrameSeconds(std::size_t frame) const {
  // A version 2 replay has an empty frameTicks, so it takes the 1/60 s branch for any frame.
  return frame < frameTicks.size() ? FrameTicks::Seconds(frameTicks[frame]) : 1.0f / 60.0f;
}

engine::Result<Replay> Replay::Decode(std::span<const std::uint8_t> bytes) {
  using R = engine::Result<Replay>;
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return R::Fail("not a replay (it does not start with DRREPLAY)");
  // Eight magic bytes, four of version and four of checksum make 16 the least size. From here on
  // the split into body and tail and the read of the version cannot fail.
  if (bytes.size() < sizeof kMagic + 8) return R::Fail("the replay is cut short");
  const auto body = bytes.first(bytes.size() - 4);
  In tail(bytes.last(4));
  In in(body.subspan(sizeof kMagic));
  const auto version = in.U32();
  // The version is tested ahead of the checksum, so a file in another format is reported as that
  // and not as damaged.
  if (*version < kFixedRateVersion || *version > kVersion)
    return R::Fail("the replay has format version " + std::to_string(*version) + "; this build reads versions " +
                   std::to_string(kFixedRateVersion) + " to " + std::to_string(kVersion));
  const std::string shortFile = "the replay is cut short or damaged";
  if (tail.U32() != Fnv1a(body)) return R::Fail(shortFile + " (its checksum does not match)");
  Replay r;
  auto s0 = in.U32(), s1 = in.U32(), s2 = in.U32(), s3 = in.U32();
  auto car = in.U32();
  auto mapLength = in.U32();
  if (!s3 || !car || !mapLength) return R::Fail(shortFile);
  r.randomState = {*s0, *s1, *s2, *s3};
  // Signed fields travel as unsigned bits: -1 is stored as 0xFFFFFFFF and this cast makes it -1
  // again.
  r.carIndex = static_cast<int>(*car);
  // The length is limited before Text builds a string of that size; Text itself checks that the
  // bytes are there.
  if (*mapLength > kMaxMapName) return R::Fail("the replay's map name is longer than " + std::to_string(kMaxMapName) + " bytes");
  auto map = in.Text(*mapLength);
  auto bet = in.U32();
  if (!map || !bet) return R::Fail(shortFile);
  r.map = *map;
  r.bet = static_cast<int>(*bet);
  const auto betFrame = in.U32();
  const auto betInFrame = in.U8();
  if (!betInFrame) return R::Fail(shortFile);
  if (*betInFrame > 1) return R::Fail("the replay's bet flag is " + std::to_string(*betInFrame) + ", not 0 or 1");
  r.betFrame = *betFrame;
  r.betInFrame = *betInFrame == 1;
  const auto hasLevels = in.U8();
  std::array<int, 5> levels{};
  // The five values are read whatever the flag says, because Encode always writes them and the
  // reader has to move past them.
  for (int& level : levels) {
    auto v = in.U32();
    if (!v) return R::Fail(shortFile);
    level = static_cast<int>(*v);
  }
  if (*hasLevels > 1) return R::Fail("the replay's levels flag is " + std::to_string(*hasLevels) + ", not 0 or 1");
  if (*hasLevels == 1) r.levels = levels;
  // Versions 3 and 4 hold this block. For version 2 the clocks keep their zero defaults and
  // frameTicks stays empty.
  if (*version >= kUnseededVersion) {
    if (auto refused = ReadFrameLengths(in, r)) return R::Fail(*refused);
  }
  if (*version >= kVersion) {
    const auto hasSeed = in.U8();
    const auto seed = in.U32();
    if (!seed) return R::Fail(shortFile);
    if (*hasSeed > 1) return R::Fail("the replay's seed flag is " + std::to_string(*hasSeed) + ", not 0 or 1");
    if (*hasSeed == 1) r.seed = static_cast<std::int32_t>(*seed);
  }
  auto frameCount = in.U32(), runCount = in.U32();
  if (!runCount) return R::Fail(shortFile);
  if (*frameCount > kMaxFrames) return R::Fail("the replay claims " + std::to_string(*frameCount) + " frames, more than a race has");
  // The inputs are the last part of the body, so they must fill it exactly: 3 runs need 39 bytes,
  // and one byte more or less is refused.
  if (*runCount > *frameCount || in.left() != std::size_t{*runCount} * kRunBytes)
    return R::Fail("the replay's inputs do not fill the file as its header says");
  for (std::uint32_t i = 0; i < *runCount; ++i) {
    auto repeat = in.U32();
    auto throttle = in.F32(), clutch = in.F32();
    auto buttons = in.U8();
    if (!buttons) return R::Fail(shortFile);
    // The same guard as for the frame lengths: frames never grows past frameCount, so the
    // subtraction cannot wrap.
    if (*repeat == 0 || *repeat > *frameCount - r.frames.size()) return R::Fail("the replay's input runs do not add up to its frames");
    // A bit outside the three known buttons, such as 8, is refused and not dropped, so a decoded
    // replay never loses an input silently. The frame named in the message is the first one of the
    // bad run.
    if (!Pedal(*throttle) || !Pedal(*clutch) || (*buttons & ~(kShiftUp | kShiftDown | kNitro)) != 0)
      return R::Fail("the replay holds an input no pilot can give (frame " + std::to_string(r.frames.size()) + ")");
    Vehicles::Car::DriverInput f{*throttle, *clutch, (*buttons & kShiftUp) != 0, (*buttons & kShiftDown) != 0, (*buttons & kNitro) != 0};
    r.frames.insert(r.frames.end(), *repeat, f);
  }
  if (r.frames.size() != *frameCount) return R::Fail("the replay's input runs do not add up to its frames");
  return R::Ok(std::move(r));
}

}  // namespace Records
