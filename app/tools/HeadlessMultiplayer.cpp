#include "tools/HeadlessMultiplayer.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "network/CustomNetworkDiscovery.h"
#include "network/NetworkController.h"
#include "network/NetworkPlayer.h"
#include "network/NetworkRace.h"
#include "race/BetMenu.h"
#include "race/CarController.h"
#include "race/GameplayManager.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tools/RaceAutopilot.h"
#include "tools/ShiftQualityName.h"
#include "vehicles/car/CarBehavior.h"

namespace tools {

namespace {

using GameSettings::MainSettings;
using Game::Network::NetworkController;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kRaceSeconds = 180.0;   // real seconds from the race scene to the result
constexpr double kAfterResult = 3.0;     // real seconds the link stays up after the result
constexpr float kTrackStep = 0.1f;       // race seconds between two track samples

// Frames at real time: each frame waits for its moment on the steady clock.
class Pacer {
 public:
  explicit Pacer(engine::Engine& engine) : m_engine(engine), m_next(Clock::now()) {}

  /// Runs frames until `done` or `seconds` of real time; `each` runs before every frame.
  bool Until(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!done()) {
      if (Clock::now() > end) return false;
      if (each) each();
      Frame();
    }
    return true;
  }
  void Frame() {
    m_next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    std::this_thread::sleep_until(m_next);
    m_engine.Frame(kFrame);
  }

 private:
  engine::Engine& m_engine;
  Clock::time_point m_next;
};

float BodyX(const GameplayManager::CarInstance& car) {
  auto* body = car.carBehavior ? car.carBehavior->rigidbody() : nullptr;
  return body ? body->position().x : 0.0f;
}

}  // namespace

MultiplayerResult RunMultiplayer(const MultiplayerOptions& o) {
  MultiplayerResult m;
  RaceResult& r = m.race;
  r.seed = o.seed;
  engine::Engine engine;
  engine::EngineSetup setup;
  setup.audio = engine::AudioChoice::Silent;
  setup.store = o.dataDir.empty() ? engine::StoreChoice::InMemory : engine::StoreChoice::DataFolder;
  setup.dataDir = o.dataDir;
  setup.network = true;
  if (o.port) setup.netSettings.port = *o.port;
  game::SetUpGame(engine, std::move(setup));

  engine::net::DiscoverySettings discovery;
  if (o.discoveryPort) discovery.port = *o.discoveryPort;
  discovery.broadcastAddresses = o.broadcast;
  // The host stops looking at once; until then its requests stay on this machine.
  if (o.host && discovery.broadcastAddresses.empty()) discovery.broadcastAddresses = {"127.255.255.255"};
  Game::Network::CustomNetworkDiscovery::UseSettingsNext(discovery);

  const auto& cars = MainSettings::cars();
  if (o.car) {
    if (*o.car < 0 || *o.car >= static_cast<int>(cars.size())) {
      r.error = "there is no car " + std::to_string(*o.car);
      r.badArgument = true;
      return m;
    }
    MainSettings::SetSelectedCar(*o.car);
  }
  engine::Random::InitState(o.seed);
  r.moneyBefore = MainSettings::money();

  engine.scenes().LoadScene("multiplayer_lobby");
  Pacer pace(engine);
  pace.Frame();
  auto* controller = NetworkController::singleton;
  if (!controller) {
    r.error = "the lobby has no session controller";
    return m;
  }
  if (o.host)
    controller->CreateHost();
  else
    controller->hostWhenAlone = false;

  auto inRace = [] { return GameplayManager::singleton && GameplayManager::player.carBehavior; };
  if (!pace.Until(inRace, o.lobbySeconds)) {
    r.error = o.host ? "no phone joined" : "no host was found";
    return m;
  }
  GameplayManager* manager = GameplayManager::singleton;
  auto& player = GameplayManager::player;
  auto& enemy = GameplayManager::enemy;
  r.map = manager->mapFolder();
  r.playerCar = cars[static_cast<std::size_t>(player.carIndex)].tag;
  r.opponentCar = cars[static_cast<std::size_t>(enemy.carIndex)].tag;
  RecordShifts(player, *manager, r.shifts);
  // The opponent's shifts are replays, which raise no shift event: they are read off its player.
  std::size_t replaysSeen = 0;
  if (!manager->carController) {
    r.error = "the race scene has no car controls";
    return m;
  }
  Vehicles::Car::Autopilot::Plan plan;
  plan.rule = o.rule;
  RaceAutopilot pilot(*manager->carController, plan);
  bool betPlaced = false;
  int betScreenFrames = 0;
  float nextSample = 0.0f;
  auto step = [&] {
    pilot.Step(GameplayManager::countdownStarted, GameplayManager::raceStarted);
    // The bet screen is tapped from its second frame on, once it has set itself up.
    if (!betPlaced && GameplayManager::introDone && ++betScreenFrames > 1) {
      if (auto* menu = engine.FindObjectOfType<BetMenu>()) {
        TapTheBet(*menu, o.bet);
        menu->Continue();
        betPlaced = true;
      }
    }
    if (auto* remote = Game::Network::NetworkRace::RemotePlayer())
      for (; replaysSeen < remote->replayedShifts().size(); ++replaysSeen) {
        const auto& shift = remote->replayedShifts()[replaysSeen];
        const float rpm = enemy.carBehavior ? enemy.carBehavior->motorRpm() : 0.0f;
        r.opponentShifts.push_back({shift.newGear, QualityName(shift.quality), rpm, manager->RaceSeconds()});
      }
    // Sampled on the race clock of the last physics step, the moment the positions belong to.
    const float physicsRaceSeconds = manager->RaceSeconds() - (engine::Time::time() - engine::Time::fixedTime());
    if (o.track && GameplayManager::raceStarted && physicsRaceSeconds >= nextSample) {
      m.track.push_back({physicsRaceSeconds, BodyX(player), BodyX(enemy)});
      nextSample = physicsRaceSeconds + kTrackStep;
    }
  };
  auto over = [&] { return GameplayManager::raceOverReally || !NetworkController::singleton; };
  if (!pace.Until(over, kRaceSeconds, step) || !NetworkController::singleton) {
    r.error = "the race did not end with a result (the link broke or the other phone went quiet)";
    return m;
  }
  auto* local = Game::Network::NetworkRace::LocalPlayer();
  auto* remote = Game::Network::NetworkRace::RemotePlayer();
  r.playerWon = GameplayManager::winner;
  r.bet = GameplayManager::moneyBet;
  r.playerTime = local ? local->raceSeconds() : GameplayManager::time;
  r.opponentTime = remote ? remote->raceSeconds() : -1.0f;
  r.playerMaxSpeed = GameplayManager::playerMaxSpeed;
  const bool bothWin = r.playerTime == r.opponentTime;
  m.winnerRole = bothWin ? "both" : (r.playerWon == o.host ? "host" : "joiner");
  // The result screen pays on its first frame; the link stays up a moment so the other phone
  // hears nothing but the result.
  pace.Until([] { return false; }, kAfterResult);
  r.moneyAfter = MainSettings::money();
  NetworkController::Shutdown();
  pace.Frame();
  return m;
}

std::string ToJson(const MultiplayerResult& m, bool host) {
  auto j = nlohmann::json::parse(ToJson(m.race));
  j["mode"] = "multiplayer";
  j["role"] = host ? "host" : "joiner";
  j["winnerRole"] = m.winnerRole;
  if (!m.track.empty()) {
    auto track = nlohmann::json::array();
    for (const auto& s : m.track) track.push_back({s[0], s[1], s[2]});
    j["track"] = std::move(track);
  }
  return j.dump();
}

int RunMultiplayerCommand(const MultiplayerOptions& options, std::ostream& out, std::ostream& err) {
  const MultiplayerResult m = RunMultiplayer(options);
  if (!m.race.error.empty()) {
    err << (options.host ? "host: " : "join: ") << m.race.error << "\n";
    return m.race.badArgument ? 2 : 1;
  }
  out << ToJson(m, options.host) << "\n";
  return 0;
}

}  // namespace tools
