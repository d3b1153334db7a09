// A replay is read back exactly as written; anything else is refused with a message.
#include <gtest/gtest.h>

#include <cstring>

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
  return r;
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
  };
  for (const Case& c : cases) {
    auto r = Replay::Decode(c.bytes);
    ASSERT_FALSE(r.IsOk()) << c.what;
    EXPECT_NE(r.Error().find(c.says), std::string::npos) << c.what << ": " << r.Error();
  }
}

}  // namespace
