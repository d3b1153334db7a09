#pragma once
// Runs one race in the race scene: copies the selected map's world, spawns the opponent and the
// player's car 2 units behind it, rolls both to the start line at a gentle throttle, opens the bet
// screen, takes the bet, counts down 3-2-1 and the start word, releases the brakes, times the
// player, draws the two progress bars, decides who crossed the finish first and opens the result
// screen, which pays out.
//
// Much of the race state is class-wide so the controls, the computer driver, the effects and the
// result screen read it without a reference. A race against a second phone asks the session's
// MultiplayerRace for the opponent's car, the stake and the times.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "common/CarSaverRecords.h"

namespace engine {
class AudioSource;
class RectTransform;
class Text;
}  // namespace engine
namespace Cameras {
class VehicleFollow;
}
namespace Vehicles::Car {
class CarBehavior;
class CarDriverBehavior;
class HeldInput;
}  // namespace Vehicles::Car
class CarController;
class MultiplayerRace;
class Terrain2D;

class GameplayManager : public engine::Component {
 public:
  /// One spawned car. Its parts are held by handle: the state is class-wide and outlives the race
  /// scene, and a handle to a destroyed car reads as null.
  struct CarInstance {
    engine::Ref<engine::GameObject> carObject;
    engine::Ref<Vehicles::Car::CarBehavior> carBehavior;
    engine::Ref<Vehicles::Car::CarDriverBehavior> driverBehavior;
    /// Origin to front: half the x size of the car's drawn bounds.
    float frontLength = 0.0f;
    /// Index into MainSettings::cars().
    int carIndex = -1;
    /// The car's one input source: the roll-in writes it, then the car's pilot (the computer
    /// driver, the player's controls).
    std::shared_ptr<Vehicles::Car::HeldInput> input;
  };

  // Class-wide race state; reset by the start routine and on destruction (the cars too).
  static inline GameplayManager* singleton = nullptr;
  static inline engine::Event<engine::EventArgs> onBetDoneEvent;
  static inline bool raceStarted = false;
  static inline bool introDone = false;
  static inline bool betDone = false;
  static inline bool winner = false;
  static inline float time = 0.0f;  // the player's race time, s
  static inline int moneyBet = 0;
  static inline bool raceOver = false;
  static inline bool raceOverReally = false;
  static inline bool countdownStarted = false;
  static inline float playerMaxSpeed = 0.0f;  // km/h
  static inline bool playerFinished = false;
  static CarInstance player;
  static CarInstance enemy;
  static inline bool multiplayerMode = false;

  // Scene references.
  engine::Ref<CarController> carController;
  engine::Ref<Cameras::VehicleFollow> cameraVehicleFollow;
  engine::Ref<engine::GameObject> gameplayUI;
  engine::Ref<engine::GameObject> vehiclePosition;       // spawn point of both cars
  engine::Ref<engine::GameObject> vehicleLimitPosition;  // the start line
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> finaBetText;
  engine::Ref<engine::RectTransform> enemyPosBar;
  engine::Ref<engine::RectTransform> playerPosBar;
  engine::Ref<engine::GameObject> gameplayScreen;
  engine::Ref<engine::GameObject> gameoverScreen;
  engine::Ref<engine::GameObject> betMenuUI;
  engine::Ref<engine::GameObject> waitingBetUI;
  engine::Ref<engine::AudioSource> windSound;
  engine::Ref<engine::AudioSource> countdownSound0;
  engine::Ref<engine::AudioSource> countdownSound1;
  /// The map folders under Maps/, in the order of MainSettings::maps().
  std::vector<std::string> mapFolders;

  float beginMaxSpeed = 5.0f;         // km/h above which a rolling car loses drive
  float beginMaxAcceleration = 0.3f;  // throttle while rolling to the start line
  float delayBeforeCountdown = 3.0f;  // s between the bet and the first count
  int countdown = 3;
  int raceLength = 1500;  // world units from the start line

  /// The map the next race runs on instead of the selected one (the command line's choice); taken
  /// by the next manager that starts. Empty: the selected map.
  static void UseMapNext(std::string folder);
  /// The map folder this race runs on; known once the world is made.
  const std::string& mapFolder() const { return m_mapFolder; }
  /// The world copied from the map; null when the map is missing.
  engine::GameObject* world() const { return m_world.get(); }
  /// The race clock: game seconds since the start, 0 before it.
  float RaceSeconds() const;
  /// Progress of a car from the start line, 1 at the finish, not clamped.
  float Progress(const CarInstance& car) const;

  /// The union of the bounds of the active sprite renderers under `target`, centre relative to
  /// the target's position; empty bounds when it has none.
  static engine::Bounds GetObjectBounds(engine::GameObject& target);

  /// One frame's check of the finish from the two progresses (Progress): the first across wins;
  /// in one frame the one further ahead; equal progress: the opponent. Called by Update.
  void DecideFinish(float enemyProgress, float playerProgress);
  /// The opponent's performance levels for the player's `own`: each part the player's level or
  /// one lower, drawn independently in the order motor, transmission, turbo, nitro, tyres.
  static CarSaverRecords::CarPerformanceData OpponentLevels(const CarSaverRecords::CarPerformanceData& own);

  /// Called by the bet screen with the chosen bet.
  void SetBet(int value);
  void StartCounting();
  void RealStartCounting();
  void UpdateCount();
  void UpdateText();
  void DisableText();
  void ReleaseCar(CarInstance& car);
  /// One roll-in step of `car`; true once its front stands at the start line.
  bool UpdateCar(CarInstance& car);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  static void ResetRaceState();
  void MakeWorld();
  void InstanceVehicle(CarInstance& car, bool isPlayer, int layer);
  void ApplyLooks(CarInstance& car, bool isPlayer);
  void UpdateProgressBars(float enemyProgress, float playerProgress);
  void StepIntro();
  void ShowResult();
  /// The networked race's result, once both phones' times are in.
  void DecideMultiplayerResult(const MultiplayerRace& race);

  engine::Ref<engine::GameObject> m_world;
  engine::Ref<Terrain2D> m_terrain;
  std::string m_mapFolder;
  int m_currentCountdown = 0;
  bool m_enemyReady = false;
  bool m_playerReady = false;
  float m_cameraLerp = 0.0f;
  float m_posBarsWidth = 0.0f;
  float m_startTime = 0.0f;
  float m_windVolume = 0.0f;
};
