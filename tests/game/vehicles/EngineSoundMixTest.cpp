// The engine sound's crossfade: at every speed and load the layers' gains sum to one, only the
// layers around the speed sound, and each plays in tune with the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vehicles/car/EngineSoundMix.h"

namespace {

using Vehicles::Car::EngineSoundMix;

// Checks the crossfade as plain arithmetic, with no car or audio source: a mixer is built from
// these four recorded speeds and writes one set of gains per layer into a vector the caller passes
// in. The tests sweep speed and load, pin the shares at chosen speeds, and feed it values out of
// range, NaN and an empty layer list.
const std::vector<float> kRpms = {1000.0f, 2400.0f, 4200.0f, 6300.0f};

float Total(const std::vector<EngineSoundMix::LayerGains>& g) {
  float sum = 0.0f;
  for (const auto& l : g) sum += l.onThrottle + l.offThrottle;
  return sum;
}

TEST(EngineSoundMix, GainsSumToOneAcrossTheRevRangeAndLoads) {
  const EngineSoundMix mix(kRpms);
  std::vector<EngineSoundMix::LayerGains> g;
  for (float load : {0.0f, 0.3f, 1.0f}) {
    // The sweep starts below the lowest layer and ends above the highest, so both ends, where no
    // second layer exists to fade with, are covered too.
    for (float rpm = 0.0f; rpm <= 9000.0f; rpm += 50.0f) {
      mix.Mix(rpm, load, g);
      ASSERT_EQ(g.size(), kRpms.size());
      EXPECT_NEAR(Total(g), 1.0f, 1e-5f) << rpm << " rpm, load " << load;
      float on = 0.0f;
      int sounding = 0;
      for (std::size_t i = 0; i < g.size(); ++i) {
        on += g[i].onThrottle;
        if (g[i].onThrottle + g[i].offThrottle > 0.0f) {
          ++sounding;
          EXPECT_NEAR(g[i].pitch * kRpms[i], rpm, 0.01f) << "layer " << i << " out of tune at " << rpm;
        }
      }
      EXPECT_NEAR(on, load, 1e-5f) << rpm;
      EXPECT_LE(sounding, 2) << rpm;
    }
  }
}

TEST(EngineSoundMix, SpeedPicksTheLayersAroundIt) {
  struct Case {
    float rpm;
    std::vector<float> shares;  // per layer, on and off together
  };
  // Shares are linear between neighbours: 1700 is 700 of the 1400 rpm from 1000 to 2400, hence one
  // half each, and 3750 is 1350 of 1800, hence 0.75 for the upper layer. Speeds beyond either end,
  // and NaN, fall to a single end layer.
  const Case cases[] = {
      {500.0f, {1, 0, 0, 0}},     {1000.0f, {1, 0, 0, 0}},     {1700.0f, {0.5f, 0.5f, 0, 0}},
      {2400.0f, {0, 1, 0, 0}},    {3750.0f, {0, 0.25f, 0.75f, 0}}, {6300.0f, {0, 0, 0, 1}},
      {8000.0f, {0, 0, 0, 1}},    {-300.0f, {1, 0, 0, 0}},
      {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 0}},
  };
  const EngineSoundMix mix(kRpms);
  std::vector<EngineSoundMix::LayerGains> g;
  for (const Case& c : cases) {
    mix.Mix(c.rpm, 0.75f, g);
    for (std::size_t i = 0; i < c.shares.size(); ++i) {
      EXPECT_NEAR(g[i].onThrottle + g[i].offThrottle, c.shares[i], 1e-5f) << c.rpm << " rpm, layer " << i;
      EXPECT_NEAR(g[i].onThrottle, 0.75f * c.shares[i], 1e-5f) << c.rpm << " rpm, layer " << i;
    }
  }
}

TEST(EngineSoundMix, LoadOutsideItsRangeIsLimited) {
  const EngineSoundMix mix(kRpms);
  std::vector<EngineSoundMix::LayerGains> g;
  for (float load : {-2.0f, 5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    mix.Mix(3000.0f, load, g);
    // The total alone would not catch an unlimited load: 5 on and -4 off still add up to one, so
    // each gain's sign is checked as well.
    for (const auto& l : g) {
      EXPECT_GE(l.onThrottle, 0.0f) << load;
      EXPECT_GE(l.offThrottle, 0.0f) << load;
    }
    EXPECT_NEAR(Total(g), 1.0f, 1e-5f) << load;
  }
}

TEST(EngineSoundMix, NoLayersGiveNoGains) {
  // The vector starts with three entries, so an empty result shows that Mix replaces old contents.
  std::vector<EngineSoundMix::LayerGains> g(3);
  EngineSoundMix({}).Mix(3000.0f, 1.0f, g);
  EXPECT_TRUE(g.empty());
}

}  // namespace
