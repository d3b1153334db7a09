/*
 * Answers the race's questions about a two-phone session by looking up the two NetworkPlayer
 * objects afresh on each call and reading what they hold. The cars go the other way, handed to
 * both objects once spawned, and the finish time leaves through the local object. No state is kept
 * here, so a missing player yields -1, null or no value.
 */
#include "network/NetworkRace.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "network/NetworkController.h"
#include "network/NetworkPlayer.h"

namespace Game::Network {

namespace {
// Returns the first object whose ownership matches, or null when none does; callers must check.
NetworkPlayer* FindPlayer(bool local) {
  for (auto* p : engine::Engine::Current().FindObjectsOfType<NetworkPlayer>())
    if (p->isLocalPlayer() == local) return p;
  return nullptr;
}
}  // namespace

NetworkPlayer* NetworkRace::LocalPlayer() { return FindPlayer(true); }
NetworkPlayer* NetworkRace::RemotePlayer() { return FindPlayer(false); }

int NetworkRace::OpponentCar() const {
  auto* remote = RemotePlayer();
  return remote ? remote->selectedCar() : -1;
}

std::shared_ptr<CarSaverRecords::CarData> NetworkRace::OpponentCarData() const {
  auto* remote = RemotePlayer();
  return remote ? remote->carData() : nullptr;
}

std::shared_ptr<CarSaverRecords::CarPerformanceData> NetworkRace::OpponentPerformance() const {
  auto* remote = RemotePlayer();
  return remote ? remote->carPerformanceData() : nullptr;
}

void NetworkRace::CarsSpawned(Vehicles::Car::CarBehavior* player, Vehicles::Car::CarDriverBehavior* playerDriver,
                              Vehicles::Car::CarBehavior* opponent, Vehicles::Car::CarDriverBehavior* opponentDriver) {
  auto* local = LocalPlayer();
  auto* remote = RemotePlayer();
  if (!local) engine::Log::Info("There is no NetworkPlayer in the scene.");
  if (!remote) engine::Log::Info("There is no NetworkEnemy in the scene.");
  if (local) {
    local->SetCarBehavior(player);
    local->SetCarDriverBehavior(playerDriver);
  }
  if (remote) {
    remote->SetCarBehavior(opponent);
    remote->SetCarDriverBehavior(opponentDriver);
  }
}

// A bet of -1 means not yet known, so there is no stake until both are in. The lower one counts:
// 500 against 300 gives 300 on both phones.
std::optional<int> NetworkRace::Stake() const {
  auto* local = LocalPlayer();
  auto* remote = RemotePlayer();
  if (!local || !remote || local->moneyBet() == -1 || remote->moneyBet() == -1) return std::nullopt;
  return std::min(local->moneyBet(), remote->moneyBet());
}

void NetworkRace::PlayerFinished(float seconds) {
  if (auto* local = LocalPlayer()) local->CmdUpdateRaceSeconds(seconds);
}

// Local time first, then the opponent's. Exact comparison works because -1 is the stored initial
// value, not a computed one.
std::optional<std::pair<float, float>> NetworkRace::RaceTimes() const {
  auto* local = LocalPlayer();
  auto* remote = RemotePlayer();
  if (!local || !remote || local->raceSeconds() == -1.0f || remote->raceSeconds() == -1.0f) return std::nullopt;
  return std::pair{local->raceSeconds(), remote->raceSeconds()};
}

void NetworkRace::Leave() { NetworkController::Shutdown(); }

}  // namespace Game::Network
