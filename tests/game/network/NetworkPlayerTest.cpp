// The remote car's position correction: a share of the gap that grows with it, never past the
// target, and nothing at all for a car already in place.
#include <gtest/gtest.h>

#include <deque>

#include "network/NetworkPlayer.h"

using Game::Network::NetworkPlayer;
using engine::Vector2;

TEST(NetworkPlayer, TheCorrectionGrowsWithTheGapAndNeverOvershoots) {
  constexpr float h = 0.02f, maxDistance = 2.0f, lerp = 0.2f;  // a full-rate step moves a tenth
  struct Case {
    const char* name;
    Vector2 from, target;
    Vector2 expected;
  };
  const Case cases[] = {
      {"no gap", {5, 1}, {5, 1}, {5, 1}},
      {"at the full-rate distance", {0, 0}, {2, 0}, {0.2f, 0}},
      {"beyond it, still a tenth", {0, 0}, {0, -10}, {0, -1}},
      {"at half of it, half the share", {0, 0}, {1, 0}, {0.05f, 0}},
      {"backwards", {3, 0}, {1, 0}, {2.8f, 0}},
  };
  for (const auto& c : cases) {
    const Vector2 got = NetworkPlayer::CorrectedPosition(c.from, c.target, h, maxDistance, lerp);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
  }
  // A step as long as the time constant would take the whole gap, and no more.
  const Vector2 whole = NetworkPlayer::CorrectedPosition({0, 0}, {4, 0}, 1.0f, maxDistance, lerp);
  EXPECT_FLOAT_EQ(whole.x, 4.0f);
}

TEST(NetworkPlayer, AReportIsReckonedToThisPhonesRaceTimeWithinBounds) {
  struct Case {
    const char* name;
    float sentAt, now, expected;
  };
  const Case cases[] = {
      {"before the sender's start", -1.0f, 3.0f, 0.0f},
      {"before this phone's start", 2.0f, -1.0f, 0.0f},
      {"this phone ahead", 10.0f, 10.04f, 0.04f},
      {"this phone behind", 10.05f, 10.0f, -0.05f},
      {"far apart: capped", 1.0f, 9.0f, NetworkPlayer::kMaxReckoning},
      {"far apart the other way", 9.0f, 1.0f, -NetworkPlayer::kMaxReckoning},
  };
  for (const auto& c : cases) EXPECT_NEAR(NetworkPlayer::ReckoningSeconds(c.sentAt, c.now), c.expected, 1e-5f) << c.name;
}

TEST(NetworkPlayer, TheOpponentIsDrawnFromTheReportsOfTheSameRaceTime) {
  const std::deque<NetworkPlayer::Report> reports = {{1.0f, {10, 0}, {20, 0}}, {1.1f, {12, 0}, {20, 0}}, {1.2f, {14.5f, 0}, {25, 0}}};
  struct Case {
    const char* name;
    float at;
    float x;
  };
  const Case cases[] = {
      {"on a report", 1.1f, 12.0f},
      {"between two, on their line", 1.15f, 13.25f},
      // The last two reports give an acceleration of 50 units/s².
      {"past the last, reckoned on with the acceleration", 1.3f, 14.5f + 25.0f * 0.1f + 0.5f * 50.0f * 0.01f},
      {"far past the last, reckoned no further than the cap", 9.0f,
       14.5f + 25.0f * NetworkPlayer::kMaxReckoning + 0.5f * 50.0f * NetworkPlayer::kMaxReckoning * NetworkPlayer::kMaxReckoning},
      {"before the first, reckoned back", 0.9f, 8.0f},
  };
  for (const auto& c : cases) {
    auto got = NetworkPlayer::PositionAt(reports, c.at);
    ASSERT_TRUE(got) << c.name;
    EXPECT_NEAR(got->x, c.x, 1e-4f) << c.name;
  }
  EXPECT_FALSE(NetworkPlayer::PositionAt({}, 1.0f));
}
