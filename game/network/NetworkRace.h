#pragma once
// The race manager's view of a session: the two player objects of the phone give the opponent's
// car, the bets and the times, and take the two cars once the race has spawned them.

#include "race/MultiplayerRace.h"

namespace Game::Network {

class NetworkPlayer;

class NetworkRace final : public MultiplayerRace {
 public:
  /// The local player's object and the other one, as found now; none when missing.
  static NetworkPlayer* LocalPlayer();
  static NetworkPlayer* RemotePlayer();

  int OpponentCar() const override;
  std::shared_ptr<CarSaverRecords::CarData> OpponentCarData() const override;
  std::shared_ptr<CarSaverRecords::CarPerformanceData> OpponentPerformance() const override;
  void CarsSpawned(Vehicles::Car::CarBehavior* player, Vehicles::Car::CarDriverBehavior* playerDriver,
                   Vehicles::Car::CarBehavior* opponent, Vehicles::Car::CarDriverBehavior* opponentDriver) override;
  std::optional<int> Stake() const override;
  void PlayerFinished(float seconds) override;
  std::optional<std::pair<float, float>> RaceTimes() const override;
  void Leave() override;
};

}  // namespace Game::Network
