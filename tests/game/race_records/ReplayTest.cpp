// A replay is read back exactly as written; anything else is refused with a message.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "race/records/Fnv1a.h"
#include "race/records/Replay.h"

namespace {

using Records::Replay;
using Vehicles::Car::DriverInput;

Replay Sample() {
  Replay r;
  r.randomState = {1u, 2u, 3u, 0xdeadbeefu};
  r.carIndex = 3;
  r.map = "harbour";
  r.bet = 700;
  r.betFrame = 321;
  r.betInFrame = true;
  r.levels = std::array<int, 5>{1, 0, 2, 0, 3};
  for (int i = 0; i < 600; ++i) r.frames.push_back({i < 300 ? 0.3f : 1.0f, 1.0f, false, false, false});
  r.frames[400].shiftUp = true;
  r.frames[450].nitro = true;
  r.frames[451].shiftDown = true;
  r.frames[500].clutch = 0.123456789f;  // kept to the bit
  r.clocks = {12.5, 12.48, 13.0625, 0.0123456789};
  for (int i = 0; i < 650; ++i) r.frameTicks.push_back(i < 300 ? 21 : 10);  // a slow display, then a 120 Hz one
  r.frameTicks[600] = 300;
  r.seed = -123456;  // any 32-bit seed
  return r;
}

// Where the frame lengths start in Sample()'s file: after the magic, version, random state, car,
// map, bet, bet frame and flag, the levels flag and the levels.
std::size_t FrameLengthsAt(const Replay& r) { return 8 + 4 + 16 + 4 + 4 + r.map.size() + 4 + 4 + 1 + 1 + 20; }

// Where the seed's flag starts in `body`, the file of `r`: after the frame lengths' four clocks,
// count, run count and 6 bytes a run.
std::size_t SeedAt(const std::vector<std::uint8_t>& body, const Replay& r) {
  const std::size_t at = FrameLengthsAt(r);
  std::uint32_t runCount = 0;
  for (int i = 0; i < 4; ++i) runCount |= static_cast<std::uint32_t>(body[at + 36 + static_cast<std::size_t>(i)]) << (8 * i);
  return at + 40 + 6u * runCount;
}
constexpr std::size_t kSeedBytes = 1 + 4;

// `body` with its checksum made good again, so only the fault planted in it is refused.
std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> body) {
  const std::uint32_t sum = Records::Fnv1a(body);
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
  return body;
}

std::vector<std::uint8_t> Unsealed(const Replay& r) {
  auto bytes = r.Encode();
  bytes.resize(bytes.size() - 4);
  return bytes;
}

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(ReplayTest, ReadsBackWhatItWroteInAFewBytes) {
  const Replay r = Sample();
  const auto bytes = r.Encode();
  auto back = Replay::Decode(bytes);
  ASSERT_TRUE(back.IsOk()) << back.Error();
  EXPECT_EQ(back.Value(), r);
  // Held pedals are runs, not frames: less than a byte a frame.
  EXPECT_LT(bytes.size(), r.frames.size());
  Replay empty;  // no levels, no inputs
  auto none = Replay::Decode(empty.Encode());
  ASSERT_TRUE(none.IsOk()) << none.Error();
  EXPECT_EQ(none.Value(), empty);
}

// An older file has no seed, and the oldest no frame lengths either: its race ran at 60 Hz. Both
// read as they always did.
TEST(ReplayTest, AnOlderReplayReadsWithoutTheSeedAndAtSixtyHertzWithoutFrameLengths) {
  struct Case {
    std::uint32_t version;
    bool frameLengths;
  };
  for (const Case c : {Case{Replay::kUnseededVersion, true}, Case{Replay::kFixedRateVersion, false}}) {
    SCOPED_TRACE(c.version);
    Replay r = Sample();
    auto body = Unsealed(r);
    const std::size_t from = c.frameLengths ? SeedAt(body, r) : FrameLengthsAt(r);
    body.erase(body.begin() + static_cast<std::ptrdiff_t>(from),
               body.begin() + static_cast<std::ptrdiff_t>(SeedAt(body, r) + kSeedBytes));
    PutU32(body, 8, c.version);
    auto old = Replay::Decode(Sealed(body));
    ASSERT_TRUE(old.IsOk()) << old.Error();
    r.seed.reset();
    if (!c.frameLengths) {
      r.frameTicks.clear();
      r.clocks = {};
    }
    EXPECT_EQ(old.Value(), r);
    EXPECT_EQ(old.Value().FrameSeconds(0), c.frameLengths ? 21.0f / 1200.0f : 1.0f / 60.0f);
  }
  EXPECT_EQ(Sample().FrameSeconds(0), 21.0f / 1200.0f);
  EXPECT_EQ(Sample().FrameSeconds(600), 0.25f);
  EXPECT_EQ(Sample().FrameSeconds(650), 1.0f / 60.0f) << "past the recorded frames";
}

// A frame lengths table that does not hold what its counts say is refused, checksum or not.
TEST(ReplayTest, ABadFrameLengthsTableIsRefused) {
  const Replay r = Sample();
  const std::size_t at = FrameLengthsAt(r);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> body;
    const char* says;
  };
  auto edited = [&](std::size_t offset, std::uint32_t v) {
    auto b = Unsealed(r);
    PutU32(b, at + offset, v);
    return b;
  };
  auto ticksOfFirstRun = [&](std::uint16_t ticks) {
    auto b = Unsealed(r);
    b[at + 40 + 4] = static_cast<std::uint8_t>(ticks);
    b[at + 40 + 5] = static_cast<std::uint8_t>(ticks >> 8);
    return b;
  };
  auto cutTable = [&] {
    auto b = Unsealed(r);
    b.resize(at + 40 + 6 * 2 + 3);  // the table ends inside its third run
    return b;
  };
  const Case cases[] = {
      {"a table cut short", cutTable(), "frame lengths are cut short"},
      {"more frames than its runs hold", edited(32, static_cast<std::uint32_t>(r.frameTicks.size() + 1)), "do not add up"},
      {"fewer frames than its runs hold", edited(32, static_cast<std::uint32_t>(r.frameTicks.size() - 1)), "do not add up"},
      {"more runs than the file holds", edited(36, 100000u), "cut short"},
      {"more frames than a race has", edited(32, Replay::kMaxFrames + 1), "more than a race has"},
      {"a frame no time long", ticksOfFirstRun(0), "0 ticks long"},
      {"a frame longer than the clamp", ticksOfFirstRun(301), "301 ticks long"},
      {"a carry of a whole second and more", [&] {
         auto b = Unsealed(r);
         const auto two = std::bit_cast<std::uint64_t>(2.0);
         PutU32(b, at + 24, static_cast<std::uint32_t>(two));
         PutU32(b, at + 28, static_cast<std::uint32_t>(two >> 32));
         return b;
       }(), "fixed step carry"},
      {"a clock before the start of time", [&] {
         auto b = Unsealed(r);
         const auto minus = std::bit_cast<std::uint64_t>(-1.0);
         PutU32(b, at + 8, static_cast<std::uint32_t>(minus));
         PutU32(b, at + 12, static_cast<std::uint32_t>(minus >> 32));
         return b;
       }(), "clocks are not times"},
  };
  for (const Case& c : cases) {
    auto back = Replay::Decode(Sealed(c.body));
    ASSERT_FALSE(back.IsOk()) << c.what;
    EXPECT_NE(back.Error().find(c.says), std::string::npos) << c.what << ": " << back.Error();
  }
}

TEST(ReplayTest, ADamagedOrCutReplayIsRefusedWithAMessage) {
  const auto good = Sample().Encode();
  Replay wild = Sample();
  wild.frames[10].throttle = 2.0f;
  Replay huge = Sample();
  huge.map = std::string(Replay::kMaxMapName + 1, 'm');
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
  auto flip = [&](std::size_t at) {
    auto b = good;
    b[at] ^= 0x10;
    return b;
  };
  auto versioned = [&] {
    auto b = good;
    b[8] = 9;
    return b;
  };
  auto longer = good;
  longer.push_back(0);
  auto seedFlag = Unsealed(Sample());
  seedFlag[SeedAt(seedFlag, Sample())] = 2;
  const Case cases[] = {
      {"empty", {}, "not a replay"},
      {"another file", {'P', 'N', 'G', ' ', 'f', 'i', 'l', 'e', 0, 0, 0, 0}, "not a replay"},
      {"only the magic", cut(8), "cut short"},
      {"cut in the header", cut(20), "cut short"},
      {"cut in the inputs", cut(good.size() - 9), "cut short"},
      {"cut before the checksum", cut(good.size() - 1), "cut short"},
      {"a byte longer", longer, "cut short"},
      {"a flipped bit in the inputs", flip(good.size() - 20), "checksum"},
      {"a flipped bit in the map", flip(40), "checksum"},
      {"a later format", versioned(), "format version 9"},
      {"an impossible pedal", wild.Encode(), "no pilot can give"},
      {"a map name too long", huge.Encode(), "map name is longer"},
      {"a seed flag that is no flag", Sealed(seedFlag), "seed flag is 2"},
  };
  for (const Case& c : cases) {
    auto r = Replay::Decode(c.bytes);
    ASSERT_FALSE(r.IsOk()) << c.what;
    EXPECT_NE(r.Error().find(c.says), std::string::npos) << c.what << ": " << r.Error();
  }
}

}  // namespace
