#pragma once
// What the race manager asks of a race against a second phone, so the race itself needs to know
// nothing of the network: the remote player's car, where the two cars go once spawned, the two
// bets, the two race times and how to leave. The multiplayer session installs one while it runs;
// without one every race is against the computer.

#include <memory>
#include <optional>

#include "common/CarSaverRecords.h"

namespace Vehicles::Car {
class CarBehavior;
class CarDriverBehavior;
}  // namespace Vehicles::Car

class MultiplayerRace {
 public:
  virtual ~MultiplayerRace() = default;

  /// The session's race, or none (a race against the computer).
  static MultiplayerRace* current() { return s_current; }
  /// Installed by the session on its creation, cleared (with null) on its end.
  static void SetCurrent(MultiplayerRace* race) { s_current = race; }

  /// The remote player's car entry index; -1 when unknown.
  virtual int OpponentCar() const = 0;
  virtual std::shared_ptr<CarSaverRecords::CarData> OpponentCarData() const = 0;
  virtual std::shared_ptr<CarSaverRecords::CarPerformanceData> OpponentPerformance() const = 0;
  /// Both cars are spawned: the local player's and the remote player's, each with its driver.
  virtual void CarsSpawned(Vehicles::Car::CarBehavior* player, Vehicles::Car::CarDriverBehavior* playerDriver,
                           Vehicles::Car::CarBehavior* opponent, Vehicles::Car::CarDriverBehavior* opponentDriver) = 0;
  /// The stake, the smaller of the two bets, once both players have bet.
  virtual std::optional<int> Stake() const = 0;
  /// The local player crossed the finish after `seconds` of race.
  virtual void PlayerFinished(float seconds) = 0;
  /// The local and the remote player's race times, once both are known.
  virtual std::optional<std::pair<float, float>> RaceTimes() const = 0;
  /// The player leaves the networked game from a race screen (the bet's cancel, the result's
  /// continue); the caller then changes the scene.
  virtual void Leave() = 0;

 private:
  static inline MultiplayerRace* s_current = nullptr;
};
