#pragma once
// A player's networked object, one per connected player, carried from the lobby into the race.
// On the phone that owns it, it reports the owner's car to the other phone through the host: the
// body's position and velocity several times a second, stamped with the owner's race clock so
// the other phone draws the car where it was at its own race time (unreliable, a late report is
// superseded),
// the throttle and clutch, every rated shift, the bet and the race time (reliable). On the other
// phone it drives the opponent's car from those reports: the pedals through the car's one input
// source, the shifts replayed with their rating, and the body pulled towards the reported
// position each physics step. Before the race both phones send their car data (index, looks and
// levels) to each other in chunks, one a frame, and each copy reports `dataSyncronized` once it
// knows its player's car.

#include <cstdint>
#include <memory>
#include <deque>
#include <optional>
#include <vector>

#include "common/CarSaverRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/net/NetSettings.h"
#include "network/CarDataAssembler.h"
#include "network/CustomNetworkManager.h"
#include "network/CarDataTransfer.h"
#include "vehicles/car/CarDriverBehavior.h"

namespace engine::net {
class NetworkManager;
}
namespace Vehicles::Car {
class CarBehavior;
class HeldInput;
}  // namespace Vehicles::Car

namespace Game::Network {

struct CarDataPayload;

class NetworkPlayer : public engine::Component {
 public:
  using GearShiftQuality = Vehicles::Car::CarDriverBehavior::GearShiftQuality;

  int packagesPerSecond = 20;      // state reports a second; below 1 counts as 1
  float PosLerpMaxDistance = 2.0f;  // world units at which the correction reaches its full rate
  float PosRotSyncLerp = 0.2f;      // s, time constant of the correction
  int packagesSize = 2048;          // bytes a car data chunk; the same on both phones

  /// Registers the nine calls' bodies with `manager`; done once for each manager that starts.
  static void RegisterCalls(engine::net::NetworkManager& manager);
  /// The player object of a networked object id on this phone, or none.
  static NetworkPlayer* Find(std::uint32_t objectId);
  /// The correction's new body position: from `p` towards `target` by a share that grows with
  /// the gap up to h / lerp at `maxDistance`, never past the target. `h` is the step, s.
  static engine::Vector2 CorrectedPosition(engine::Vector2 p, engine::Vector2 target, float h, float maxDistance, float lerp);

  /// Ties this component to its networked object; called once, by whoever spawned it.
  void Bind(std::uint32_t objectId);
  std::uint32_t netId() const { return m_netId; }
  /// This phone owns the object: it sends, the other phone applies.
  bool hasAuthority() const;
  bool isLocalPlayer() const { return hasAuthority(); }

  int selectedCar() const { return m_selectedCar; }
  const std::shared_ptr<CarSaverRecords::CarData>& carData() const { return m_carData; }
  const std::shared_ptr<CarSaverRecords::CarPerformanceData>& carPerformanceData() const { return m_carPerformanceData; }
  bool dataSyncronized() const { return m_dataSyncronized; }
  int moneyBet() const { return m_moneyBet; }
  float raceSeconds() const { return m_raceSeconds; }
  /// True once a state report has been applied.
  bool posRotSynced() const { return m_posRotSynced; }
  engine::Vector2 targetPosition() const { return m_targetPosition; }
  /// Receiving side: every shift replayed on the car so far, in order.
  const std::vector<Vehicles::Car::CarDriverBehavior::GearShiftArgs>& replayedShifts() const { return m_replayedShifts; }

  /// The car this player drives in the race scene; set by the race.
  Vehicles::Car::CarBehavior* carBehavior() const { return m_carBehavior; }
  void SetCarBehavior(Vehicles::Car::CarBehavior* car) { m_carBehavior = car; }
  /// That car's driver. On the phone that does not own the object the driver's input source
  /// becomes this player's, so the reports are the car's one pilot.
  Vehicles::Car::CarDriverBehavior* carDriverBehavior() const { return m_carDriverBehavior.get(); }
  void SetCarDriverBehavior(Vehicles::Car::CarDriverBehavior* driver);

  /// Owner side: the calls to the host (refused and logged where this phone may not send them).
  void CmdStateUpdate(engine::Vector2 pos, engine::Vector2 vel, float accel, float clutch);
  void CmdShiftGear(int gear, GearShiftQuality quality);
  void CmdUpdateMoneyBet(int value);
  void CmdUpdateRaceSeconds(float value);

  /// Receiving side: a state report of the owner's car, taken at `sentAt` on the owner's race
  /// clock (-1 before its start).
  void ApplyState(engine::Vector2 pos, engine::Vector2 vel, float accel, float clutch, float sentAt = -1.0f);
  /// How far to reckon a report taken at race time `sentAt` ahead to this phone's race time
  /// `now`: each phone times its own race from its own start, so the opponent is drawn where it
  /// was at the same race time, whatever the report's delay. 0 before either start; at most
  /// kMaxReckoning either way.
  static float ReckoningSeconds(float sentAt, float now);
  static constexpr float kMaxReckoning = 0.5f;
  /// One state report on the owner's race clock.
  struct Report {
    float at = 0.0f;  // race seconds
    engine::Vector2 pos, vel;
  };
  /// Where the reported car was at race time `at`: between two reports their line, beyond the
  /// last reckoned with its velocity and the last two reports' acceleration, before the first
  /// with its velocity, by at most kMaxReckoning either way; none without reports.
  static std::optional<engine::Vector2> PositionAt(const std::deque<Report>& reports, float at);
  /// Receiving side: one chunk of the owner's car data; a decoding failure is logged and leaves
  /// the object unsynchronised.
  void ReceiveChunk(const CarDataChunk& chunk);
  /// Host side: a client's link is established; the host's own object starts sending its car.
  void OnServerConnectHandler(engine::Object* sender, const CustomNetworkManager::ConnArgs& args);

  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  engine::net::NetworkManager* Manager() const;
  void SendState();
  void StepTransfer();
  void ReplayShift(int gear, GearShiftQuality quality);
  void BeginTransfer();
  void TakeOwnData(const CarDataPayload& payload);
  void OnShiftGearHandler(engine::Object* sender, const Vehicles::Car::CarDriverBehavior::GearShiftArgs& args);
  void OnBetDoneHandler(engine::Object* sender, const engine::EventArgs& args);

  std::uint32_t m_netId = 0;
  int m_selectedCar = -1;
  float m_raceSeconds = -1.0f;
  int m_moneyBet = -1;
  std::shared_ptr<CarSaverRecords::CarData> m_carData;
  std::shared_ptr<CarSaverRecords::CarPerformanceData> m_carPerformanceData;
  bool m_dataSyncronized = false;
  float m_lastSyncTime = 0.0f;
  Vehicles::Car::CarBehavior* m_carBehavior = nullptr;
  // A handle: the engine's end may take the car before this player, which then must not reach it.
  engine::Ref<Vehicles::Car::CarDriverBehavior> m_carDriverBehavior;
  std::shared_ptr<Vehicles::Car::HeldInput> m_remoteInput;
  engine::Vector2 m_targetPosition{};
  engine::Vector2 m_targetVelocity{};
  bool m_posRotSynced = false;
  std::vector<Vehicles::Car::CarDriverBehavior::GearShiftArgs> m_replayedShifts;
  // The reports of the race, a few seconds of them: the two phones' race clocks start apart by
  // however long the bets took to cross, so the car is drawn from the report of the same race
  // time, not from the newest one.
  std::deque<Report> m_reports;
  std::optional<CarDataAssembler> m_assembler;
  std::optional<CarDataTransfer> m_transfer;
  std::optional<engine::net::ConnectionId> m_sendTo;  // host: the client the car goes to
  bool m_transferStarted = false;
  std::uint64_t m_shiftSubscription = 0;
  std::uint64_t m_betSubscription = 0;
  std::uint64_t m_connectSubscription = 0;
};

}  // namespace Game::Network
