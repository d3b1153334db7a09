#include "tools/HeadlessRace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "modes/AppEngine.h"
#include "race/BetMenu.h"
#include "race/CarController.h"
#include "race/GameplayManager.h"
#include "race/records/RaceRecorder.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tools/MenuAutopilot.h"
#include "tools/RaceAutopilot.h"
#include "tools/ReplayRun.h"
#include "tools/ShiftQualityName.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"

namespace tools {

namespace {

using Vehicles::Car::CarDriverBehavior;
using GameSettings::MainSettings;

constexpr float kFrame = 1.0f / 60.0f;
// Game seconds each phase may take before the run gives up: the menus to the race scene, the
// roll-in, the race, and the wait for the opponent after a player's win.
constexpr float kMenusLimit = 30.0f;
constexpr float kIntroLimit = 60.0f;
constexpr float kBetScreenLimit = 1.0f;
constexpr float kRaceLimit = 180.0f;
constexpr float kOpponentLimit = 60.0f;

}  // namespace

void RecordShifts(GameplayManager::CarInstance& car, const GameplayManager& manager, std::vector<RaceShift>& out) {
  if (!car.driverBehavior || !car.carBehavior) return;
  car.driverBehavior->onShiftGearEvent.Subscribe(
      [&out, &manager, behavior = car.carBehavior](engine::Object*, const CarDriverBehavior::GearShiftArgs& a) {
        out.push_back({a.newGear, QualityName(a.quality), behavior ? behavior->motorRpm() : 0.0f, manager.RaceSeconds()});
      });
}

namespace {

// Presses `button` while it answers and `more` holds; the button's own limits stop it too.
template <class F>
void PressWhile(engine::Button* button, const BetMenu& menu, F more) {
  for (int before = -1; button && more() && menu.bet != before;) {
    before = menu.bet;
    button->Press();
  }
}

// Rounded to `perUnit` steps in double precision and divided, so the text shows 18.65 rather
// than the float's 18.649999 or the product's 18.650000000000002.
double Round(float v, double perUnit) { return std::round(static_cast<double>(v) * perUnit) / perUnit; }
nlohmann::json Seconds(const std::optional<float>& s) { return s ? nlohmann::json(Round(*s, 1000.0)) : nlohmann::json(nullptr); }

// One lane's slip: the reaction time and each mark's time (null when never reached), with the
// speed at the trap marks.
nlohmann::json SlipJson(const Records::TimeSlip& slip) {
  auto splits = nlohmann::json::array();
  for (const auto& s : slip.splits) {
    nlohmann::json split = {{"mark", s.mark.name}, {"distance", Round(s.mark.distance, 1000.0)}, {"time", Seconds(s.time)}};
    if (s.mark.trap) split["speed"] = s.speed ? nlohmann::json(Round(*s.speed, 10.0)) : nlohmann::json(nullptr);
    splits.push_back(split);
  }
  return {{"reaction", Seconds(slip.reaction)}, {"splits", splits}};
}

// The coach: the best up-shift rpm out of each gear, and each shift's rpm, best rpm and loss.
nlohmann::json CoachJson(const RaceResult& r) {
  auto best = nlohmann::json::array();
  for (float rpm : r.coachBestRpms) best.push_back(Round(rpm, 1.0));
  auto shifts = nlohmann::json::array();
  float total = 0.0f;
  for (const auto& l : r.coachLosses) {
    shifts.push_back({{"gear", l.fromGear}, {"rpm", Round(l.rpm, 1.0)}, {"bestRpm", Round(l.bestRpm, 1.0)}, {"lost", Round(l.lost, 1000.0)}});
    total += l.lost;
  }
  return {{"bestRpm", best}, {"shifts", shifts}, {"lost", Round(total, 1000.0)}};
}

struct Run {
  engine::Engine& engine;
  RaceResult& result;
  const std::vector<float>& frameSeconds;
  float clock = 0.0f;  // game seconds played
  std::size_t frames = 0;

  // Runs frames, `each` before every one, until `done` holds; false when it did not within
  // `seconds` of game time.
  template <class F>
  bool Until(F done, float seconds, const std::function<void()>& each) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      if (each) each();
      Frame();
    }
    return done();
  }
  void Frame() {
    // A replay's frames last as long as the recorded race's did.
    const auto* recorder = Records::RaceRecorder::instance;
    float dt = frameSeconds.empty() ? kFrame : frameSeconds[frames % frameSeconds.size()];
    if (recorder && recorder->replaying()) dt = recorder->NextFrameSeconds();
    ++frames;
    engine.Frame(dt);
    clock += dt;
    const std::string& scene = engine.scenes().activeSceneName();
    if (result.scenes.empty() || result.scenes.back() != scene) result.scenes.push_back(scene);
  }
};

// From the first screen to the race scene's first frame, the menus tapped by the pilot.
bool ReachTheRace(Run& run) {
  MenuAutopilot menus;
  std::string problem;
  const bool there = run.Until([&] { return !problem.empty() || GameplayManager::singleton; }, kMenusLimit,
                               [&] { problem = menus.Step(run.engine); });
  if (!problem.empty() || !there) {
    run.result.error = problem.empty() ? "the race scene was not reached from the menus" : problem;
    return false;
  }
  run.Frame();  // the race scene's first frame: the world and the cars
  return true;
}

// The bet screen, once it shows: the arrows towards the wanted bet, then Continue.
bool PlaceTheBet(Run& run, std::optional<int> wanted) {
  BetMenu* menu = nullptr;
  auto shown = [&] {
    menu = run.engine.FindObjectOfType<BetMenu>();
    return menu && menu->isActiveAndEnabled() && menu->continueButton;
  };
  // The screen sets its limits on its first frame.
  if (!run.Until(shown, kBetScreenLimit, {})) {
    run.result.error = "the race scene has no bet screen";
    return false;
  }
  run.Frame();
  TapTheBet(*menu, wanted);
  run.result.bet = menu->bet;
  menu->continueButton->Press();
  return true;
}

}  // namespace

void TapTheBet(BetMenu& menu, std::optional<int> wanted) {
  if (!wanted) return;
  const int step = MainSettings::gameplay().betIncreaseStep;
  PressWhile(menu.rightButton.get(), menu, [&] { return menu.bet + step <= *wanted; });
  PressWhile(menu.leftButton.get(), menu, [&] { return menu.bet > *wanted; });
}

RaceResult RunRace(const RaceOptions& o) {
  RaceResult r;
  r.seed = o.replay ? o.replay->seed : std::optional<int>(o.seed);
  engine::EngineSetup setup;
  // Nothing is heard or seen: no sound is mixed and no frame drawn, which changes nothing a race
  // decides.
  setup.audio = engine::AudioChoice::None;
  setup.store = app::StoreFor(o.dataDir, engine::StoreChoice::InMemory);
  setup.dataDir = o.dataDir;
  app::AppEngine app(std::move(setup));
  engine::Engine& engine = app.engine();

  const auto& cars = MainSettings::cars();
  if (o.car) {
    if (*o.car < 0 || *o.car >= static_cast<int>(cars.size())) {
      r.error = "there is no car " + std::to_string(*o.car) + " (the game has " + std::to_string(cars.size()) + ")";
      r.badArgument = true;
      return r;
    }
    MainSettings::SetSelectedCar(*o.car);
  }
  if (o.replay) {
    if (auto refused = PrepareReplay(*o.replay)) {
      r.error = *refused;
      r.badArgument = true;
      return r;
    }
  } else if (o.map) {
    GameplayManager::UseMapNext(*o.map);
  }
  engine::Random::InitState(o.seed);
  Records::RaceRecorder::runSeed = o.seed;
  r.moneyBefore = MainSettings::money();

  std::ostringstream err;
  if (!app.LoadScene(app::kStartScene, err)) {
    r.error = err.str();
    return r;
  }
  Run run{engine, r, o.frameSeconds};
  r.scenes.push_back(engine.scenes().activeSceneName());
  if (!ReachTheRace(run)) return r;
  GameplayManager* manager = GameplayManager::singleton;
  auto& player = GameplayManager::player;
  auto& enemy = GameplayManager::enemy;
  if (!manager->world() || !player.carBehavior || !player.driverBehavior || !enemy.carObject) {
    r.error = "the race scene could not be set up (see the log)";
    return r;
  }
  r.map = manager->mapFolder();
  r.playerCar = cars[static_cast<std::size_t>(player.carIndex)].tag;
  r.opponentCar = cars[static_cast<std::size_t>(enemy.carIndex)].tag;
  RecordShifts(player, *manager, r.shifts);
  RecordShifts(enemy, *manager, r.opponentShifts);
  if (!manager->carController) {
    r.error = "the race scene has no car controls";
    return r;
  }
  Vehicles::Car::Autopilot::Plan plan;
  plan.rule = o.rule;
  plan.shiftAt = o.shiftAt;
  RaceAutopilot pilot(*manager->carController, plan);
  auto fly = [&] { pilot.Step(GameplayManager::countdownStarted, GameplayManager::raceStarted); };

  if (!run.Until([] { return GameplayManager::introDone; }, kIntroLimit, fly)) {
    r.error = "the cars never reached the start line";
    return r;
  }
  if (o.replay) {
    // The race's recorder places a replay's bet at the frame it was placed.
    if (!run.Until([] { return GameplayManager::betDone; }, kRaceLimit, fly)) {
      r.error = "the replay's bet was never placed";
      return r;
    }
    r.bet = GameplayManager::moneyBet;
  } else if (!PlaceTheBet(run, o.bet)) {
    return r;
  }
  auto opponentTime = [&] {
    if (r.opponentTime < 0.0f && manager->Progress(enemy) >= 1.0f) r.opponentTime = manager->RaceSeconds();
  };
  auto race = [&] {
    fly();
    opponentTime();
  };
  if (!run.Until([] { return GameplayManager::raceOverReally; }, kRaceLimit, race)) {
    r.error = "the race did not end within " + std::to_string(static_cast<int>(kRaceLimit)) + " s";
    return r;
  }
  r.playerWon = GameplayManager::winner;
  r.playerTime = GameplayManager::time;
  r.playerMaxSpeed = GameplayManager::playerMaxSpeed;
  // The opponent drives on after a player's win, so its time is known too.
  run.Until([&] { return r.opponentTime >= 0.0f; }, kOpponentLimit, race);
  run.Frame();  // the result screen's payout on its first frame
  r.moneyAfter = MainSettings::money();
  r.gameSeconds = run.clock;
  if (const auto* recorder = Records::RaceRecorder::instance) {
    r.playerSlip = Records::TimeSlip::FromTrace(recorder->playerTrace(), static_cast<float>(manager->raceLength));
    r.opponentSlip = Records::TimeSlip::FromTrace(recorder->opponentTrace(), static_cast<float>(manager->raceLength));
    const Records::ShiftCoach coach(Records::ShiftCoach::GearingOf(*player.carBehavior));
    r.coachBestRpms = coach.bestRpms();
    r.coachLosses = coach.Losses(recorder->playerTrace());
  }
  return r;
}

std::string ToJson(const RaceResult& r) {
  auto round = Round;
  auto seconds = [](float s) { return Seconds(s < 0.0f ? std::nullopt : std::optional<float>(s)); };
  auto shifts = [&](const std::vector<RaceShift>& list) {
    auto a = nlohmann::json::array();
    for (const auto& s : list)
      a.push_back({{"gear", s.gear}, {"quality", s.quality}, {"rpm", round(s.rpm, 1.0)}, {"time", round(s.time, 1000.0)}});
    return a;
  };
  nlohmann::json j;
  j["winner"] = r.playerWon ? "player" : "opponent";
  j["playerTime"] = seconds(r.playerTime);
  j["opponentTime"] = seconds(r.opponentTime);
  j["playerMaxSpeed"] = round(r.playerMaxSpeed, 10.0);
  j["bet"] = r.bet;
  j["moneyBefore"] = r.moneyBefore;
  j["moneyAfter"] = r.moneyAfter;
  j["playerCar"] = r.playerCar;
  j["opponentCar"] = r.opponentCar;
  j["map"] = r.map;
  j["seed"] = r.seed ? nlohmann::json(*r.seed) : nlohmann::json(nullptr);
  j["shifts"] = shifts(r.shifts);
  j["opponentShifts"] = shifts(r.opponentShifts);
  j["scenes"] = r.scenes;
  if (r.playerSlip && r.opponentSlip) {
    j["slip"] = {{"player", SlipJson(*r.playerSlip)}, {"opponent", SlipJson(*r.opponentSlip)}};
    j["coach"] = CoachJson(r);
  }
  return j.dump();
}

int RunRaceCommand(const RaceOptions& options, std::ostream& out, std::ostream& err) {
  const RaceResult r = RunRace(options);
  if (!r.error.empty()) {
    err << "race: " << r.error << "\n";
    return r.badArgument ? 2 : 1;
  }
  out << ToJson(r) << "\n";
  return 0;
}

}  // namespace tools
