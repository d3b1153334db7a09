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
#include "engine/net/NetworkSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "network/CustomNetworkDiscovery.h"
#include "network/CustomNetworkManager.h"
#include "network/NetworkController.h"
#include "network/NetworkPlayer.h"
#include "network/NetworkRace.h"
#include "race/BetMenu.h"
#include "race/CarController.h"
#include "race/GameplayManager.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tools/MenuAutopilot.h"
#include "tools/RaceAutopilot.h"
#include "tools/SessionWatch.h"
#include "tools/ShiftQualityName.h"
#include "ui/SceneLoader.h"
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

const char* BetOutcomeName(NetworkController::BetOutcome outcome) {
  switch (outcome) {
    case NetworkController::BetOutcome::Refunded: return "refunded";
    case NetworkController::BetOutcome::Charged: return "charged";
    case NetworkController::BetOutcome::NoBet: break;
  }
  return "none";
}

// One phone's run: the lobby, the race and, after a game that broke off, the way back.
class PhoneRun {
 public:
  PhoneRun(const MultiplayerOptions& o, engine::Engine& engine, SessionWatch& watch)
      : m_o(o), m_engine(engine), m_watch(watch), m_pace(engine) {}

  /// Plays games until one ends with a result, the phone is refused or no rejoin is left.
  void Play(MultiplayerResult& m) {
    m_engine.scenes().LoadScene("multiplayer_lobby");
    m_pace.Frame();
    for (int rejoinsLeft = m_o.rejoins;; --rejoinsLeft) {
      // Only a game that broke off shows the disconnected screen, the way back to the lobby.
      if (Game(m) || m.failure != MultiplayerFailure::Other || rejoinsLeft == 0 || !BackToTheLobby(m))
        return;
      m.race.error.clear();
      m.failure = MultiplayerFailure::None;
    }
  }

 private:
  static bool InRace() { return GameplayManager::singleton && GameplayManager::player.carBehavior; }

  std::string JoinAddress() const {
    auto* manager = Game::Network::CustomNetworkManager::singleton;
    return manager ? manager->networkAddress : std::string("?");
  }
  bool Until(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    return m_pace.Until(done, seconds, [&] {
      m_watch.Frame(JoinAddress());
      if (each) each();
    });
  }

  // The networked game that broke off: what the phone noticed, and the bet's fate.
  void Broke(MultiplayerResult& m, const std::string& what) {
    SessionBreak b;
    const auto& end = m_watch.lastEnd();
    b.at = end ? end->at : SessionWatch::WallSeconds();
    const auto reason = end ? end->reason : engine::net::DisconnectReason::None;
    b.reason = engine::net::DisconnectReasonText(reason);
    b.bet = BetOutcomeName(NetworkController::lastBetOutcome);
    b.moneyAfter = MainSettings::money();
    m_watch.Note("the game broke off (" + b.reason + "); the bet: " + b.bet);
    m.breaks.push_back(b);
    m_watch.Forget();
    if (NetworkController::IsRefusal(reason)) {
      m.failure = MultiplayerFailure::Refused;
      m.race.error = "the host refused this phone: " + b.reason;
    } else if (reason == engine::net::DisconnectReason::Unreachable) {
      m.failure = MultiplayerFailure::Unreachable;
      m.race.error = "the host that answered at " + m_watch.joinAddress() + " could not be reached (" + b.reason + ")";
    } else {
      m.failure = MultiplayerFailure::Other;
      m.race.error = what;
    }
  }

  // The player's taps from the disconnected screen through the main menu to a new lobby.
  bool BackToTheLobby(MultiplayerResult& m) {
    MenuAutopilot pilot("multiplayer_lobby");
    std::string problem;
    auto inLobby = [&] {
      const std::string& scene = m_engine.scenes().activeSceneName();
      if (m.breaks.back().screen.empty() && scene != GameUI::SceneLoader::kLoaderScene && scene != MenuAutopilot::kRaceScene &&
          scene != "multiplayer_lobby")
        m.breaks.back().screen = scene;
      return !problem.empty() || (scene == "multiplayer_lobby" && NetworkController::singleton);
    };
    const bool back = m_pace.Until(inLobby, 30.0, [&] {
      const std::string& scene = m_engine.scenes().activeSceneName();
      if (scene != MenuAutopilot::kRaceScene) problem = pilot.Step(m_engine);
    });
    if (!back || !problem.empty()) {
      m.race.error = "the way back to the lobby failed: " + (problem.empty() ? std::string("it took too long") : problem);
      return false;
    }
    // The lobby's controller starts (and starts looking) in the frame after it wakes; the host
    // hosts only after that, as on the first visit.
    m_pace.Frame();
    m_watch.Note("back in the lobby");
    return true;
  }

  // One networked game from the lobby on; true when it ended with a result.
  bool Game(MultiplayerResult& m) {
    RaceResult& r = m.race;
    auto* controller = NetworkController::singleton;
    if (!controller) {
      r.error = "the lobby has no session controller";
      return false;
    }
    if (m_o.host)
      controller->CreateHost();
    else
      controller->hostWhenAlone = false;
    r.moneyBefore = MainSettings::money();
    auto gone = [] { return !NetworkController::singleton; };
    if (!Until([&] { return InRace() || gone(); }, m_o.lobbySeconds)) {
      r.error = m_o.host ? "no phone joined" : "no host was found";
      return false;
    }
    if (gone()) {
      Broke(m, "the game broke off in the lobby");
      return false;
    }
    m_watch.Note("the race scene");
    return Race(m);
  }

  bool Race(MultiplayerResult& m) {
    RaceResult& r = m.race;
    GameplayManager* manager = GameplayManager::singleton;
    auto& player = GameplayManager::player;
    auto& enemy = GameplayManager::enemy;
    const auto& cars = MainSettings::cars();
    r.map = manager->mapFolder();
    r.playerCar = cars[static_cast<std::size_t>(player.carIndex)].tag;
    r.opponentCar = cars[static_cast<std::size_t>(enemy.carIndex)].tag;
    r.shifts.clear();
    r.opponentShifts.clear();
    m.track.clear();
    RecordShifts(player, *manager, r.shifts);
    // The opponent's shifts are replays, which raise no shift event: they are read off its player.
    std::size_t replaysSeen = 0;
    if (!manager->carController) {
      r.error = "the race scene has no car controls";
      return false;
    }
    Vehicles::Car::Autopilot::Plan plan;
    plan.rule = m_o.rule;
    RaceAutopilot pilot(*manager->carController, plan);
    bool betPlaced = false, started = false;
    int betScreenFrames = 0;
    float nextSample = 0.0f;
    auto step = [&] {
      pilot.Step(GameplayManager::countdownStarted, GameplayManager::raceStarted);
      // The bet screen is tapped from its second frame on, once it has set itself up.
      if (!betPlaced && GameplayManager::introDone && ++betScreenFrames > 1) {
        if (auto* menu = m_engine.FindObjectOfType<BetMenu>()) {
          TapTheBet(*menu, m_o.bet);
          menu->Continue();
          betPlaced = true;
        }
      }
      if (!started && GameplayManager::raceStarted) {
        started = true;
        m_watch.Note("the race started");
      }
      if (auto* remote = Game::Network::NetworkRace::RemotePlayer())
        for (; replaysSeen < remote->replayedShifts().size(); ++replaysSeen) {
          const auto& shift = remote->replayedShifts()[replaysSeen];
          const float rpm = enemy.carBehavior ? enemy.carBehavior->motorRpm() : 0.0f;
          r.opponentShifts.push_back({shift.newGear, QualityName(shift.quality), rpm, manager->RaceSeconds()});
        }
      // Sampled on the race clock of the last physics step, the moment the positions belong to.
      const float physicsRaceSeconds = manager->RaceSeconds() - (engine::Time::time() - engine::Time::fixedTime());
      if (m_o.track && GameplayManager::raceStarted && physicsRaceSeconds >= nextSample) {
        m.track.push_back({physicsRaceSeconds, BodyX(player), BodyX(enemy)});
        nextSample = physicsRaceSeconds + kTrackStep;
      }
    };
    auto over = [&] { return GameplayManager::raceOverReally || !NetworkController::singleton; };
    if (!Until(over, kRaceSeconds, step)) {
      r.error = "the race did not end with a result (the other phone went quiet)";
      return false;
    }
    if (!NetworkController::singleton) {
      Broke(m, "the race did not end with a result (the link broke)");
      return false;
    }
    m_watch.Note("the result");
    auto* local = Game::Network::NetworkRace::LocalPlayer();
    auto* remote = Game::Network::NetworkRace::RemotePlayer();
    r.playerWon = GameplayManager::winner;
    r.bet = GameplayManager::moneyBet;
    r.playerTime = local ? local->raceSeconds() : GameplayManager::time;
    r.opponentTime = remote ? remote->raceSeconds() : -1.0f;
    r.playerMaxSpeed = GameplayManager::playerMaxSpeed;
    const bool bothWin = r.playerTime == r.opponentTime;
    m.winnerRole = bothWin ? "both" : (r.playerWon == m_o.host ? "host" : "joiner");
    // The result screen pays on its first frame; the link stays up a moment so the other phone
    // hears nothing but the result.
    Until([] { return false; }, kAfterResult);
    r.moneyAfter = MainSettings::money();
    NetworkController::Shutdown();
    m_pace.Frame();
    return true;
  }

  const MultiplayerOptions& m_o;
  engine::Engine& m_engine;
  SessionWatch& m_watch;
  Pacer m_pace;
};

}  // namespace

MultiplayerResult RunMultiplayer(const MultiplayerOptions& o, std::ostream& log) {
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
  auto* network = engine::net::NetworkSystem::Find();
  if (!network) {
    r.error = "the engine has no network";
    return m;
  }
  SessionWatch watch(network->manager(), o.host ? "host" : "join", log);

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
  PhoneRun(o, engine, watch).Play(m);
  return m;
}

std::string ToJson(const MultiplayerResult& m, bool host) {
  auto j = nlohmann::json::parse(ToJson(m.race));
  j["mode"] = "multiplayer";
  j["role"] = host ? "host" : "joiner";
  j["winnerRole"] = m.winnerRole;
  if (!m.breaks.empty()) {
    auto breaks = nlohmann::json::array();
    for (const auto& b : m.breaks)
      breaks.push_back({{"at", b.at}, {"reason", b.reason}, {"bet", b.bet}, {"moneyAfter", b.moneyAfter}, {"screen", b.screen}});
    j["breaks"] = std::move(breaks);
  }
  if (!m.track.empty()) {
    auto track = nlohmann::json::array();
    for (const auto& s : m.track) track.push_back({s[0], s[1], s[2]});
    j["track"] = std::move(track);
  }
  return j.dump();
}

int RunMultiplayerCommand(const MultiplayerOptions& options, std::ostream& out, std::ostream& err) {
  const MultiplayerResult m = RunMultiplayer(options, err);
  if (!m.race.error.empty()) {
    err << (options.host ? "host: " : "join: ") << m.race.error << "\n";
    if (m.race.badArgument) return 2;
    if (m.failure == MultiplayerFailure::Refused) return 3;
    return m.failure == MultiplayerFailure::Unreachable ? 4 : 1;
  }
  out << ToJson(m, options.host) << "\n";
  return 0;
}

}  // namespace tools
