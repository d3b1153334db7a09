// Two game processes race each other headless: over loopback with the discovery on the loopback
// broadcast address, and in the lab's namespaces with loss, duplicates and reordering, and with
// the cable pulled mid-race. The lab tests skip, saying why, where the lab cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "TwoPhones.h"

using namespace twophones;

namespace {

// What both lines of one race must agree on: the winner, the times, the cars and the stake.
void ExpectOneRace(const Pair& p) {
  ASSERT_EQ(p.host.code, 0) << p.host.out << "\n--- the joiner:\n" << p.joiner.out;
  ASSERT_EQ(p.joiner.code, 0) << p.joiner.out << "\n--- the host:\n" << p.host.out;
  const auto& h = p.host.line;
  const auto& j = p.joiner.line;
  ASSERT_FALSE(h.is_discarded() || j.is_discarded()) << p.host.out << p.joiner.out;
  EXPECT_EQ(h["mode"], "multiplayer");
  EXPECT_EQ(h["role"], "host");
  EXPECT_EQ(j["role"], "joiner");
  EXPECT_EQ(h["winnerRole"], j["winnerRole"]);
  EXPECT_NE(h["winner"], j["winner"]) << "one phone's player is the other's opponent";
  ASSERT_TRUE(h["playerTime"].is_number() && j["playerTime"].is_number());
  EXPECT_EQ(h["playerTime"], j["opponentTime"]);
  EXPECT_EQ(h["opponentTime"], j["playerTime"]);
  EXPECT_EQ(h["playerCar"], j["opponentCar"]);
  EXPECT_EQ(h["opponentCar"], j["playerCar"]);
  EXPECT_EQ(h["bet"], 200) << "the stake is the smaller bet";
  EXPECT_EQ(j["bet"], 200);
  // The stake is settled once on each phone: the winner gains it, the loser loses it.
  for (const auto* line : {&h, &j}) {
    const int change = (*line)["moneyAfter"].get<int>() - (*line)["moneyBefore"].get<int>();
    EXPECT_EQ(change, (*line)["winner"] == "player" ? 200 : -200) << line->dump();
  }
  // Every shift a player made before its finish is replayed once, in order, on the other phone.
  // One made after it (the autopilot drives on while it waits for the other's time) may come when
  // the other phone has stopped listening, but nothing else may be replayed.
  using Shifts = std::vector<std::pair<int, std::string>>;
  auto gears = [](const nlohmann::json& shifts, double until) {
    Shifts out;
    for (const auto& s : shifts)
      if (s["time"].get<double>() <= until) out.emplace_back(s["gear"].get<int>(), s["quality"].get<std::string>());
    return out;
  };
  EXPECT_FALSE(h["shifts"].empty());
  for (const auto& [own, other] : {std::pair{&h, &j}, std::pair{&j, &h}}) {
    const Shifts raced = gears((*own)["shifts"], (*own)["playerTime"].get<double>());
    const Shifts all = gears((*own)["shifts"], 1e9);
    const Shifts replayed = gears((*other)["opponentShifts"], 1e9);
    ASSERT_LE(raced.size(), replayed.size()) << (*own)["role"] << "'s shifts of its race were not all replayed";
    ASSERT_LE(replayed.size(), all.size()) << "more shifts replayed than " << (*own)["role"] << " made";
    EXPECT_EQ(replayed, Shifts(all.begin(), all.begin() + std::ptrdiff_t(replayed.size()))) << (*own)["role"] << "'s shifts";
  }
}

// The drawn opponent on the joiner against the host's own car at the same race time, the host's
// track interpolated between its samples.
std::vector<float> DrawnErrors(const nlohmann::json& host, const nlohmann::json& joiner) {
  std::vector<float> errors;
  const auto& truth = host["track"];
  for (const auto& s : joiner["track"]) {
    const double t = s[0].get<double>();
    auto it = std::lower_bound(truth.begin(), truth.end(), t, [](const nlohmann::json& a, double v) { return a[0].get<double>() < v; });
    if (it == truth.begin() || it == truth.end()) continue;
    const auto& before = *(it - 1);
    const auto& after = *it;
    const double t0 = before[0].get<double>(), t1 = after[0].get<double>();
    const double x = before[1].get<double>() + (after[1].get<double>() - before[1].get<double>()) * (t - t0) / (t1 - t0);
    errors.push_back(static_cast<float>(std::abs(x - s[2].get<double>())));
  }
  return errors;
}

// The joiner draws the host's car within half a unit of where it truly was, 95 times in 100.
void ExpectTheDrawnOpponentClose(const Pair& p) {
  if (p.host.line.is_discarded() || p.joiner.line.is_discarded()) return;  // already reported
  auto errors = DrawnErrors(p.host.line, p.joiner.line);
  ASSERT_GT(errors.size(), 50u) << "too few samples to judge the drawn car";
  std::sort(errors.begin(), errors.end());
  const float p95 = errors[errors.size() * 95 / 100];
  std::cout << "[ note ] the drawn opponent's error: median " << errors[errors.size() / 2] << ", 95th percentile " << p95 << "\n";
  EXPECT_LE(p95, 0.5f) << "95th percentile of the drawn opponent's error";
}

}  // namespace

TEST(TwoPhones, RaceEachOtherOverLoopbackToOneResult) {
  const Pair p = Race("", HostArgs(" --track"), "", JoinArgs("127.255.255.255", " --track"));
  ExpectOneRace(p);
  ExpectTheDrawnOpponentClose(p);
}

TEST_F(Lab, LossDuplicatesAndReorderingStillGiveOneFairRace) {
  const std::string port = std::to_string(GamePort());
  ASSERT_TRUE(Fault("loss b 20 both " + port));
  ASSERT_TRUE(Fault("dup a 10 " + port));
  if (std::system("command -v wirefilter > /dev/null 2>&1") == 0)
    ASSERT_TRUE(Fault("delay b 40 10 reorder"));
  else
    std::cout << "[ note ] no vde wirefilter: the race runs without the 40 +- 10 ms reordering\n";
  const Pair p = Race(Exec('a'), HostArgs(" --track"), Exec('b'), JoinArgs(Subnet() + ".255", " --track"));
  ExpectOneRace(p);
  ExpectTheDrawnOpponentClose(p);
  EXPECT_GT(Dropped('b'), 100) << "the lab's loss rule must have dropped part of the race's traffic";
  EXPECT_GT(Duplicated('a'), 20) << "the lab's duplication rule must have copied part of the host's traffic";
}

TEST_F(Lab, APulledCableEndsTheRaceOnBothPhones) {
  // The race starts some 12 s in (lobby, roll to the line, countdown); the cable goes at 16 s.
  const Pair p = Race(Exec('a'), HostArgs(), Exec('b'), JoinArgs(Subnet() + ".255"), "sleep 16; " + Run("link-down b"));
  EXPECT_EQ(p.host.code, 1) << p.host.out;
  EXPECT_EQ(p.joiner.code, 1) << p.joiner.out;
  for (const auto* phone : {&p.host, &p.joiner}) {
    EXPECT_NE(phone->out.find("the link broke"), std::string::npos) << phone->out;
    EXPECT_NE(phone->out.find("Multiplayer shutdown."), std::string::npos) << phone->out;
  }
}
