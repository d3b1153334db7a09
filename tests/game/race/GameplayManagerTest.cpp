// The race manager in the race scene, headless: the roll-in, the money taken at the countdown,
// the countdown's timeline and its freeze under pause, the race clock, who wins at the finish,
// and the opponent's performance levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RaceSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "race/DayNightCycle.h"
#include "race/GameplayManager.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"

namespace {

using GameplayManagerTest = RaceSceneTest;

// The fixture's ReachTheLine drives the scene up to the stop line, after which three things must
// hold together: the bet screen is open, both cars are braking with their noses at the line, and
// no bet counts as placed yet.
TEST_F(GameplayManagerTest, BothCarsRollToTheLineAndTheBetScreenOpens) {
  ASSERT_NE(GameplayManager::player.carObject, nullptr);
  ASSERT_NE(GameplayManager::enemy.carObject, nullptr);
  ReachTheLine();
  EXPECT_TRUE(manager->betMenuUI->activeSelf());
  const float line = manager->vehicleLimitPosition->transform().position().x;
  for (auto* car : {&GameplayManager::player, &GameplayManager::enemy}) {
    // A car's position is its origin, so frontLength is added to get the nose. The check is "at or
    // past" because a car moves in whole frames and rarely stops exactly on the line.
    EXPECT_GE(car->carObject->transform().position().x + car->frontLength, line);
    EXPECT_TRUE(car->driverBehavior->braking());
  }
  EXPECT_FALSE(GameplayManager::betDone);
}

// Where a car stops at the line does not hang on the time of day: by night its lights are on, but
// its length is that of the car alone (the two phones of a networked race each have their own
// time of day and must agree on where the other's car has stopped).
TEST_F(GameplayManagerTest, ACarsLengthAtTheLineIsTheSameByDayAndByNight) {
  // Collects which of day and night have come up. The loop ends as soon as both have, and gives up
  // after 24 seeds.
  std::set<bool> seen;
  for (int seed = 1; seed <= 24 && seen.size() < 2; ++seed) {
    // The time of day is drawn from the global generator, so the seed has to be set before the
    // scene loads; seeding afterwards would leave the draw to chance.
    engine::Random::InitState(seed);
    engine.scenes().LoadScene("scene_01");
    engine.Frame(kFrame);
    seen.insert(DayNightCycle::isNight);
    for (auto* car : {&GameplayManager::player, &GameplayManager::enemy}) {
      ASSERT_NE(car->carBehavior, nullptr);
      // Turned off before measuring, so that the bounds cover the car alone. If frontLength had
      // been taken with the lights on, a night seed would differ here from a day seed.
      car->carBehavior->DisableLights();
      // The body has settled one step since it was measured.
      EXPECT_NEAR(car->frontLength, GameplayManager::GetObjectBounds(*car->carObject).extents.x, 0.01f)
          << "seed " << seed << (DayNightCycle::isNight ? ", by night" : ", by day");
    }
  }
  // Without this check the test would pass even if every seed gave the same time of day and
  // nothing had been compared.
  EXPECT_EQ(seen.size(), 2u) << "the seeds gave no day and night to compare";
}

TEST_F(GameplayManagerTest, CountdownTimelineAndTheClockBeforeTheStart) {
  ReachTheLine();
  manager->SetBet(500);
  EXPECT_EQ(GameSettings::MainSettings::money(), 100) << "500 from 500 leaves the floor of one step";
  const std::string go = GameSettings::Language::GetString("go").value_or("go") + "!";
  struct Mark {
    float at;  // seconds after the bet
    std::string countdown;
    bool started;
  };
  // Game time, read right after the bet. The marks below are offsets from it and must stay in
  // ascending order, because the clock only runs forward from one mark to the next.
  const float t0 = engine::Time::time();
  // The marks sit 0.1 s to either side of a change or just after one: "3" appears between 2.9 and
  // 3.1, the race starts by 6.1 together with the go text, and the text is gone by 8.1 while the
  // race stays started.
  for (const Mark& m : {Mark{2.9f, "(hidden)", false}, Mark{3.1f, "3", false}, Mark{4.1f, "2", false},
                        Mark{5.1f, "1", false}, Mark{6.1f, go, true}, Mark{7.9f, go, true}, Mark{8.1f, "(hidden)", true}}) {
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() - t0 >= m.at; }, 10.0f));
    EXPECT_EQ(Countdown(), m.countdown) << "at t+" << m.at;
    EXPECT_EQ(GameplayManager::raceStarted, m.started) << "at t+" << m.at;
    // The clock text is compared only before the start; from then on it runs, and the check after
    // the loop asks merely that it has left zero.
    if (!m.started) {
      EXPECT_EQ(manager->timeText->text(), "00.00") << "at t+" << m.at;
    }
  }
  EXPECT_NE(manager->timeText->text(), "00.00");
  EXPECT_FALSE(GameplayManager::player.driverBehavior->braking());
  EXPECT_FALSE(GameplayManager::enemy.driverBehavior->braking());
}

TEST_F(GameplayManagerTest, PauseFreezesTheCountdownAndTheRaceClock) {
  ReachTheLine();
  manager->SetBet(100);
  // Stopped straight after the bet. The ten seconds of frames that follow are longer than the
  // whole countdown of about six, so a countdown fed by wall time would have started the race by
  // now.
  engine::Time::SetTimeScale(0.0f);
  engine.RunFrames(600, kFrame);  // ten seconds of wall time with the game stopped
  EXPECT_EQ(Countdown(), "(hidden)");
  EXPECT_FALSE(GameplayManager::raceStarted);
  engine::Time::SetTimeScale(1.0f);
  // The countdown still needs its full length after the pause, which the limit of seven seconds
  // just covers.
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 7.0f));
  engine.RunFrames(60, kFrame);
  const float raced = manager->RaceSeconds();
  engine::Time::SetTimeScale(0.0f);
  engine.RunFrames(120, kFrame);
  EXPECT_FLOAT_EQ(manager->RaceSeconds(), raced);
  // The time scale is class-wide, so it is put back before the test ends.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(GameplayManagerTest, FinishDecidesTheWinner) {
  struct Case {
    const char* what;
    float enemy, player;  // progress in the finishing frame
    bool winner, resultShown;
  };
  // A progress of 1 is the finish line. When both cross in one frame the one further ahead wins,
  // and a tie goes to the opponent. An opponent finishing alone ends the race (raceOver) but holds
  // back the result screen (raceOverReally) until the player arrives too.
  for (const Case& c : {Case{"equal progress in one frame", 1.0f, 1.0f, false, true},
                        Case{"player further ahead in one frame", 1.01f, 1.02f, true, true},
                        Case{"opponent further ahead in one frame", 1.02f, 1.01f, false, true},
                        Case{"player alone", 0.7f, 1.0f, true, true},
                        Case{"opponent alone", 1.0f, 0.7f, false, false}}) {
    // Called by hand so that each case begins with a new race; the flags and the winner are
    // class-wide and would otherwise carry over from the case before.
    SetUp();
    ReachTheLine();
    manager->SetBet(100);
    ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 7.0f));
    engine.RunFrames(30, kFrame);
    // The opponent's progress comes first, then the player's. Swapping them would turn round the
    // uneven cases while the tie still passed.
    manager->DecideFinish(c.enemy, c.player);
    EXPECT_TRUE(GameplayManager::raceOver) << c.what;
    EXPECT_EQ(GameplayManager::winner, c.winner) << c.what;
    EXPECT_EQ(GameplayManager::raceOverReally, c.resultShown) << c.what;
    EXPECT_EQ(manager->gameoverScreen->activeSelf(), c.resultShown) << c.what;
    // The time is the player's own, so it is checked only where the player has finished. Thirty
    // frames at sixty a second make 0.5 s, and the tolerance allows for about one frame.
    if (c.resultShown) {
      EXPECT_NEAR(GameplayManager::time, 0.5f, 0.02f) << c.what;
    }
  }
}

TEST_F(GameplayManagerTest, MoneyOfARaceFromTheBetToThePayout) {
  struct Case {
    const char* what;
    bool win;
    int after;
  };
  // Both cases start from 500 and stand at 100 once the bet is taken. A win then adds 1000, twice
  // the stake, giving 1100; a loss adds nothing.
  for (const Case& c : {Case{"win", true, 1100}, Case{"loss", false, 100}}) {
    SetUp();
    ReachTheLine();
    EXPECT_EQ(GameSettings::MainSettings::money(), 500) << "nothing is taken before the bet";
    manager->SetBet(500);
    EXPECT_EQ(GameSettings::MainSettings::money(), 100) << c.what;
    ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 7.0f));
    EXPECT_EQ(GameSettings::MainSettings::money(), 100) << c.what;
    if (c.win) {
      manager->DecideFinish(0.5f, 1.0f);
    } else {
      // A loss takes two calls: the opponent crosses first, which shows no result yet, and then
      // the player crosses and brings up the result screen.
      manager->DecideFinish(1.0f, 0.5f);
      manager->DecideFinish(1.1f, 1.0f);
    }
    engine.RunFrames(2, kFrame);  // the result screen settles on its first frame
    EXPECT_EQ(GameSettings::MainSettings::money(), c.after) << c.what;
    // Two more frames with the result showing would expose a payout that is repeated every frame.
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(GameSettings::MainSettings::money(), c.after) << c.what << ": paid once";
  }
}

TEST_F(GameplayManagerTest, PlayerFinishingSecondKeepsLosingWithOwnTime) {
  ReachTheLine();
  manager->SetBet(100);
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 7.0f));
  manager->DecideFinish(1.0f, 0.9f);
  engine.RunFrames(60, kFrame);
  // The player arrives a second after the opponent. The earlier decision stands although the
  // player has now finished, and the recorded time is the player's one second rather than the
  // opponent's near-zero time.
  manager->DecideFinish(1.2f, 1.0f);
  EXPECT_FALSE(GameplayManager::winner);
  EXPECT_TRUE(GameplayManager::raceOverReally);
  EXPECT_NEAR(GameplayManager::time, 1.0f, 0.02f);
}

TEST_F(GameplayManagerTest, ComputerShiftsAtLeastTwoSecondsApart) {
  ReachTheLine();
  std::vector<float> shifts;
  // Subscribed before the bet so that not even the first shift is missed. The handler writes to
  // the local vector by reference, so the vector has to outlive every frame run here.
  GameplayManager::enemy.driverBehavior->onShiftGearEvent.Subscribe(
      [&](engine::Object*, const Vehicles::Car::CarDriverBehavior::GearShiftArgs&) { shifts.push_back(engine::Time::time()); });
  manager->SetBet(100);
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 7.0f));
  // The test never touches the player's controls. That is enough, since raceOver is set as soon as
  // the opponent finishes, without waiting for the player.
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceOver; }, 60.0f));
  // With fewer than two shifts the loop below would have no gap to compare and would pass without
  // checking anything.
  ASSERT_GE(shifts.size(), 2u) << "the computer should shift through its box";
  for (std::size_t i = 1; i < shifts.size(); ++i) EXPECT_GE(shifts[i] - shifts[i - 1], 2.0f - 1e-3f) << "shift " << i;
}

// Leaving the race scene mid-race (the pause screen's exit) destroys the cars: a copy of the
// class-wide car state kept past it reaches nothing, and the next frames run without the race.
TEST_F(GameplayManagerTest, UnloadingTheSceneMidRaceLeavesNoCarReachable) {
  ReachTheLine();
  manager->SetBet(100);
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 7.0f));
  engine.RunFrames(60, kFrame);
  // Copies, so resetting the class-wide cars cannot clear these handles. They can only turn null
  // because the objects they point to were destroyed.
  const GameplayManager::CarInstance kept[] = {GameplayManager::player, GameplayManager::enemy};
  // The handles must be live before the unload, or finding them null afterwards would prove
  // nothing.
  for (const auto& car : kept) ASSERT_TRUE(car.carBehavior && car.driverBehavior && car.carObject);
  engine.scenes().LoadScene("placeholder");
  engine.RunFrames(3, kFrame);
  EXPECT_EQ(GameplayManager::singleton, nullptr);
  EXPECT_FALSE(GameplayManager::raceStarted);
  for (const auto& car : kept) {
    EXPECT_EQ(car.carObject.get(), nullptr);
    EXPECT_EQ(car.carBehavior.get(), nullptr);
    EXPECT_EQ(car.driverBehavior.get(), nullptr);
  }
  for (const auto* car : {&GameplayManager::player, &GameplayManager::enemy}) {
    EXPECT_FALSE(car->carBehavior || car->driverBehavior || car->carObject);
    EXPECT_EQ(car->carIndex, -1) << "the class-wide cars are reset with the scene";
  }
}

// Needs no scene, because OpponentLevels works from the levels alone. The arrays levels and got
// must list the parts in the same order, since they are compared by index.
TEST(GameplayManagerLevels, OpponentIsThePlayersLevelOrOneLower) {
  CarSaverRecords::CarPerformanceData own{0, 1, 2, 3, 6};
  const int levels[] = {0, 1, 2, 3, 6};
  std::set<int> seen[5];
  engine::Random::InitState(11);
  for (int i = 0; i < 200; ++i) {
    const auto o = GameplayManager::OpponentLevels(own);
    const int got[] = {o.selectedMotor, o.selectedTransmission, o.selectedTurbo, o.selectedNitro, o.selectedTire};
    for (int k = 0; k < 5; ++k) seen[k].insert(got[k]);
  }
  // Comparing whole sets demands that both levels turn up in the 200 draws and that nothing else
  // does. There is no floor at zero: a motor level of 0 gives -1 or 0, and a tire level of 6 gives
  // 5 or 6.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(seen[k], (std::set<int>{levels[k] - 1, levels[k]})) << "part " << k;
}

}  // namespace
