/*
 * Runs one race from building the map to showing the result. Start loads the world, sets both cars
 * on it and hands the player's car to the on-screen controls. Update then rolls the cars to the
 * line and opens the bet menu; the bet, or the agreed stake in a networked race, leads through a
 * chain of timed calls to the start, where the brakes come off. From there each car's progress
 * along the race length fills its bar and decides the finish. Flags such as introDone,
 * countdownStarted, raceOver and raceOverReally mark the stage reached, so the order in which they
 * are set matters.
 */
#include "race/GameplayManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cameras/VehicleFollow.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/CarController.h"
#include "race/DayNightCycle.h"
#include "race/MapPreviewController.h"
#include "race/MultiplayerRace.h"
#include "race/Terrain2D.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "tuning/CarSaver.h"
#include "vehicles/effects/RaceScreenCar.h"
#include "vehicles/car/AICarController.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/HeldInput.h"

using engine::Mathf::Clamp01;
using GameSettings::MainSettings;

namespace {
// Holds a map folder chosen ahead of the race scene. It is kept outside the manager so that it can
// be set before one exists, and an empty optional means the selected map applies.
std::optional<std::string>& NextMap() {
  static std::optional<std::string> next;
  return next;
}

// The player starts this far behind the opponent, world units.
constexpr float kPlayerBehind = 2.0f;
// The camera waits this far back along the depth axis.
constexpr float kCameraDepth = 10.0f;
// Speed at which the wind is at full volume, km/h, and how fast it fades after the finish, s.
constexpr float kWindFullSpeed = 200.0f;
// Time constant rather than a duration: a frame removes deltaTime / 0.3 of the volume still left.
constexpr float kWindFade = 0.3f;
// Height above the road at which a car is spawned, world units.
constexpr float kSetDownHeight = 0.05f;

void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

// The race against a second phone, while the session runs.
MultiplayerRace* Multiplayer() { return GameplayManager::multiplayerMode ? MultiplayerRace::current() : nullptr; }

// An untranslated key is shown as it is, so a missing entry gives visible text instead of an empty
// label.
std::string Localised(std::string_view key) { return GameSettings::Language::GetString(key).value_or(std::string(key)); }

// A level one lower than `v` or `v` itself, drawn uniformly: the opponent is never above the player.
int OpponentLevel(int v) { return engine::Random::Range(v - 1, v + 1); }

// The roll-in's pedals, written into the car's input.
void Pedals(GameplayManager::CarInstance& car, float throttle, float clutch) {
  if (!car.input) return;
  car.input->value.throttle = throttle;
  car.input->value.clutch = clutch;
}

// Puts `go` and every object under it, inactive ones included, on `layer`.
void SetLayerRecursively(engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (int i = 0; i < go.transform().childCount(); ++i) SetLayerRecursively(go.transform().GetChild(i)->gameObject(), layer);
}
}  // namespace

GameplayManager::CarInstance GameplayManager::player;
GameplayManager::CarInstance GameplayManager::enemy;

// The folder stays pending until the next MakeWorld takes it, and a second call before then
// replaces the first.
void GameplayManager::UseMapNext(std::string folder) { NextMap() = std::move(folder); }

void GameplayManager::Awake() {
  // OnDestroy compares against this pointer to tell whether a later scene has already replaced
  // this manager.
  singleton = this;
  // The two cars start 2 units apart and drive over the same road: they must not block each other.
  engine::Physics2D::IgnoreLayerCollision(engine::Layers::NameToLayer("Vehicle 0"),
                                          engine::Layers::NameToLayer("Vehicle 1"));
}

void GameplayManager::ResetRaceState() {
  playerFinished = raceStarted = introDone = betDone = winner = raceOver = raceOverReally = countdownStarted = false;
  playerMaxSpeed = 0.0f;
  time = 0.0f;
}

void GameplayManager::Start() {
  ResetRaceState();
  moneyBet = 0;
  // The parent's width stands for the full race length; UpdateProgressBars scales it by the
  // progress.
  if (enemyPosBar && enemyPosBar->transform().parent())
    if (auto* parent = enemyPosBar->transform().parent()->gameObject().GetComponent<engine::RectTransform>())
      m_posBarsWidth = parent->rect().width;
  // The world comes before the cars because InstanceVehicle asks its terrain for the road height
  // at the spawn point.
  MakeWorld();
  enemy = CarInstance{};
  player = CarInstance{};
  InstanceVehicle(enemy, false, 0);
  InstanceVehicle(player, true, 1);
  if (player.carObject) {
    auto p = player.carObject->transform().position();
    player.carObject->transform().SetPosition({p.x - kPlayerBehind, p.y, p.z});
  }
  if (auto* mp = Multiplayer())
    mp->CarsSpawned(player.carBehavior.get(), player.driverBehavior.get(), enemy.carBehavior.get(), enemy.driverBehavior.get());
  if (carController && player.driverBehavior) carController->SetCar(*player.driverBehavior, player.input);
  // The camera waits at the start line while the cars roll in, and StepIntro gives it the player's
  // car to follow afterwards.
  if (cameraVehicleFollow && vehicleLimitPosition) {
    const auto line = vehicleLimitPosition->transform().position();
    cameraVehicleFollow->transform().SetPosition({line.x, line.y, line.z - kCameraDepth});
  }
  if (m_terrain && player.carObject) m_terrain->vehicle = player.carObject;
}

void GameplayManager::MakeWorld() {
  if (auto& next = NextMap()) {
    m_mapFolder = *next;
    // Cleared once taken, so the folder applies to one race and the next goes back to the selected
    // map.
    next.reset();
  } else {
    // An index outside the list falls back to the first folder, and an empty list leaves the name
    // empty.
    const int index = MainSettings::selectedMap();
    m_mapFolder = index >= 0 && index < static_cast<int>(mapFolders.size()) ? mapFolders[static_cast<std::size_t>(index)]
                  : mapFolders.empty()                                       ? std::string()
                                                                             : mapFolders.front();
  }
  auto world = engine::Engine::Current().resources().Load<engine::ObjectTemplate>(MapPreviewController::WorldPath(m_mapFolder));
  if (!world) {
    engine::Log::Error("GameplayManager: there is no map \"" + m_mapFolder + "\"");
    return;
  }
  m_world = engine::Instantiate(*world);
  m_terrain = m_world->GetComponentInChildren<Terrain2D>();
}

// Picks the car, sets it on the road, applies its looks and levels, then measures it and connects
// its input. Without a car list or a loadable template it returns early and carObject stays empty,
// which the intro and finish steps check for.
void GameplayManager::InstanceVehicle(CarInstance& car, bool isPlayer, int layer) {
  auto& cars = MainSettings::cars();
  if (cars.empty()) return;
  const int count = static_cast<int>(cars.size());
  // The saved choice is clamped to the list: with three cars, an index of 5 gives car 2.
  if (isPlayer)
    car.carIndex = std::clamp(MainSettings::selectedCar(), 0, count - 1);
  else if (auto* mp = Multiplayer())
    car.carIndex = mp->OpponentCar() >= 0 && mp->OpponentCar() < count ? mp->OpponentCar() : 0;
  else
    car.carIndex = engine::Random::Range(0, count);
  auto tpl = cars[static_cast<std::size_t>(car.carIndex)].vehicleTemplate();
  if (!tpl) {
    engine::Log::Error("GameplayManager: the template of car " + cars[static_cast<std::size_t>(car.carIndex)].tag +
                       " could not be loaded");
    return;
  }
  engine::Vector3 at = vehiclePosition ? vehiclePosition->transform().position() : engine::Vector3{};
  // The map's road is not flat everywhere: the car is set down on it at the spawn point's x.
  if (m_terrain) at.y = m_terrain->HeightAt(at.x) + kSetDownHeight;
  car.carObject = engine::Instantiate(*tpl, at);
  ApplyLooks(car, isPlayer);
  car.carBehavior = car.carObject->GetComponent<Vehicles::Car::CarBehavior>();
  car.driverBehavior = car.carObject->GetComponent<Vehicles::Car::CarDriverBehavior>();
  // Measured before the night lights go on: the car stops at the line by day as by night, and the
  // two phones of a networked race, each with its own time of day, agree on where that is.
  car.frontLength = GetObjectBounds(*car.carObject).extents.x;
  if (car.carBehavior && DayNightCycle::isNight) car.carBehavior->EnableLights();
  if (car.driverBehavior) {
    car.driverBehavior->ShiftGear(1);
    // One input object is shared by the driver, this manager's roll-in and whoever drives later,
    // the on-screen controls or the computer opponent. Replacing it for one of them would cut that
    // one off from the car.
    car.input = std::make_shared<Vehicles::Car::HeldInput>();
    Pedals(car, beginMaxAcceleration, 1.0f);
    car.driverBehavior->SetInputSource(car.input);
  }
  // The same name serves as physics layer and as sorting layer, so both must exist for numbers 0
  // and 1. Awake turns off collisions between these two physics layers.
  const std::string layerName = "Vehicle " + std::to_string(layer);
  const int objectLayer = engine::Layers::NameToLayer(layerName);
  SetLayerRecursively(*car.carObject, objectLayer);
  for (auto* r : car.carObject->GetComponentsInChildren<engine::Renderer>(true)) r->sortingLayerName = layerName;
  // In a networked race the opponent gets no computer driver. Otherwise the driver receives
  // pointers to the two flags rather than their values, so it sees the bet and the start when they
  // happen.
  if (!isPlayer && !Multiplayer()) {
    auto* ai = car.carObject->AddComponent<Vehicles::Car::AICarController>();
    ai->carBehavior = car.carBehavior;
    ai->carDriverBehavior = car.driverBehavior;
    ai->input = car.input;
    ai->betDone = &betDone;
    ai->raceStarted = &raceStarted;
  }
}

// Looks and performance levels come from one of three places: the player's selected car, the other
// phone's data, or, for a computer opponent, a random default tuning with levels drawn near the
// player's. Needs carObject and, for the computer opponent, carIndex to be set.
void GameplayManager::ApplyLooks(CarInstance& car, bool isPlayer) {
  auto& selected = MainSettings::GetSelectedCar();
  auto* saver = car.carObject->GetComponent<CarSaver>();
  if (isPlayer) {
    if (saver) saver->carData = selected.carData();
    CarSaver::ApplyPerformanceDataToCar(car.carObject.get(), selected.carPerformanceData().get());
    return;
  }
  if (auto* mp = Multiplayer()) {
    if (saver) saver->carData = mp->OpponentCarData();
    CarSaver::ApplyPerformanceDataToCar(car.carObject.get(), mp->OpponentPerformance().get());
    return;
  }
  if (saver) {
    const auto& tunings = MainSettings::cars()[static_cast<std::size_t>(car.carIndex)].defaultTunings;
    if (!tunings.empty()) {
      const auto& bytes = tunings[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tunings.size())))];
      // An unreadable tuning is only logged; the saver's carData is left as it was and the race
      // goes on.
      if (auto data = CarSaver::LoadCarData(std::span<const std::uint8_t>(bytes)))
        saver->carData = std::make_shared<CarSaver::CarData>(std::move(*data));
      else
        engine::Log::Warning("GameplayManager: a default tuning of the opponent's car is unreadable: " + data.Error());
    }
  }
  // The opponent's levels follow the player's own, so upgrades raise both sides. If the player's
  // car has no performance data, none is applied to the opponent here.
  if (auto own = selected.carPerformanceData()) {
    const auto levels = OpponentLevels(*own);
    CarSaver::ApplyPerformanceDataToCar(car.carObject.get(), &levels);
  }
}

// Draws each part separately, so the opponent can match the player in one and trail in another: a
// motor level of 3 gives 2 or 3.
CarSaverRecords::CarPerformanceData GameplayManager::OpponentLevels(const CarSaverRecords::CarPerformanceData& own) {
  CarSaverRecords::CarPerformanceData levels;
  levels.selectedMotor = OpponentLevel(own.selectedMotor);
  levels.selectedTransmission = OpponentLevel(own.selectedTransmission);
  levels.selectedTurbo = OpponentLevel(own.selectedTurbo);
  levels.selectedNitro = OpponentLevel(own.selectedNitro);
  levels.selectedTire = OpponentLevel(own.selectedTire);
  return levels;
}

// Joins the boxes of the enabled sprites. The first sprite's box starts the union, because
// starting from a default box could stretch the result towards the world origin. The centre is
// returned relative to the object's position, while the extents are half sizes.
engine::Bounds GameplayManager::GetObjectBounds(engine::GameObject& target) {
  std::optional<engine::Bounds> all;
  for (auto* r : target.GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    if (all)
      all->Encapsulate(r->bounds());
    else
      all = r->bounds();
  }
  engine::Bounds b = all.value_or(engine::Bounds{});
  b.center = b.center - target.transform().position();
  return b;
}

// Stays at 0 until raceStarted, as m_startTime has no meaning for this race before then.
float GameplayManager::RaceSeconds() const { return raceStarted ? engine::Time::time() - m_startTime : 0.0f; }

// Share of the race driven, measured from the start line: with the line at x 10 and a length of
// 400, a car at x 210 is at 0.5. The value is not clamped. It is negative during the roll-in and
// passes 1 after the finish, which DecideFinish uses to compare the cars.
float GameplayManager::Progress(const CarInstance& car) const {
  if (!car.carObject || !vehicleLimitPosition || raceLength <= 0) return 0.0f;
  return (car.carObject->transform().position().x - vehicleLimitPosition->transform().position().x) / static_cast<float>(raceLength);
}

void GameplayManager::Update() {
  // The race screen's effects (shift lights, nitro glow) follow the player's car.
  Vehicles::Effects::RaceScreenCar::Set(player.carBehavior.get(), raceOver);
  const float playerSpeed = player.carBehavior ? player.carBehavior->speed() : 0.0f;
  // Until the player finishes, the volume follows the speed, so 100 km/h gives 0.5. Afterwards it
  // decays towards zero: a frame of 0.03 s removes a tenth of what is left, and the clamp keeps a
  // long frame from overshooting below zero.
  m_windVolume = playerFinished ? m_windVolume + (0.0f - m_windVolume) * Clamp01(engine::Time::deltaTime() / kWindFade)
                                : Clamp01(playerSpeed / kWindFullSpeed);
  if (windSound) windSound->volume = m_windVolume;
  // The wind is updated above this return so that it can go on fading behind the result screen.
  if (raceOverReally) return;
  if (timeText) timeText->SetText(raceStarted ? engine::NumberFormat::Format(RaceSeconds(), "00.00") : "00.00");
  playerMaxSpeed = std::max(playerMaxSpeed, playerSpeed);
  const float e = Progress(enemy), p = Progress(player);
  // A networked race starts its countdown here once a stake is available. The countdownStarted
  // check matters because StartCounting takes the money, and the stake may still be there on later
  // frames.
  if (auto* mp = Multiplayer(); mp && !countdownStarted && mp->Stake()) StartCounting();
  UpdateProgressBars(e, p);
  // The finish is judged before the networked result, which does nothing until raceOver is set.
  DecideFinish(e, p);
  if (auto* mp = Multiplayer()) DecideMultiplayerResult(*mp);
  if (!raceStarted && !introDone) StepIntro();
}

void GameplayManager::UpdateProgressBars(float e, float p) {
  for (auto [bar, progress] : {std::pair{enemyPosBar.get(), e}, std::pair{playerPosBar.get(), p}}) {
    if (!bar) continue;
    // Half the race on a track 300 wide gives a bar 150 wide placed at 75. Moving it by half its
    // width keeps the left edge of a centre-pivoted bar in place as it grows.
    const float width = Clamp01(progress) * m_posBarsWidth;
    bar->SetSizeDelta({width, bar->sizeDelta().y});
    bar->SetAnchoredPosition({width / 2.0f, 0.0f});
  }
}

// Sets the winner and the player's time from both progress values. If the opponent crosses first,
// raceOver is set at once but the result screen waits until the player has crossed too.
void GameplayManager::DecideFinish(float e, float p) {
  if (!enemy.carObject || !player.carObject) return;
  if (e >= 1.0f) {
    raceOver = true;
    // When both cross in the same frame, the one further ahead wins: 1.003 for the player beats
    // 1.001. Equal progress goes to the opponent.
    if (p <= e) {
      winner = false;
    } else if (!playerFinished) {
      playerFinished = true;
      winner = true;
      time = RaceSeconds();
      if (auto* mp = Multiplayer()) mp->PlayerFinished(time);
    }
  }
  if (p >= 1.0f) {
    // If the opponent's block has already set raceOver, its verdict stands and only the player's
    // finish is still to be recorded.
    if (!raceOver) {
      raceOver = true;
      winner = true;
    }
    // This runs on every later frame of a networked race that is waiting for its result, so
    // playerFinished keeps the time from being overwritten or sent again.
    if (!playerFinished) {
      playerFinished = true;
      time = RaceSeconds();
      if (auto* mp = Multiplayer()) mp->PlayerFinished(time);
    }
    if (Multiplayer()) {
      // The result waits for the other phone's time.
      SetActive(gameplayScreen.get(), false);
      if (cameraVehicleFollow) cameraVehicleFollow->SetEnabled(false);
    } else if (!raceOverReally) {
      ShowResult();
    }
  }
}

void GameplayManager::DecideMultiplayerResult(const MultiplayerRace& mp) {
  if (!raceOver || raceOverReally) return;
  // Without the times the method just returns and is tried again on the next frame. Times of 12.40
  // and 12.55 make this player the winner, replacing what DecideFinish had set from the positions.
  const auto times = mp.RaceTimes();
  if (!times) return;
  // Each phone times its own player from its own start; equal times: both win.
  winner = times->first <= times->second;
  SetActive(gameoverScreen.get(), true);
  raceOverReally = true;
}

void GameplayManager::ShowResult() {
  SetActive(gameplayScreen.get(), false);
  SetActive(gameoverScreen.get(), true);
  if (cameraVehicleFollow) cameraVehicleFollow->SetEnabled(false);
  // Ends the race part of Update, so the time text, bars and top speed keep their last values.
  raceOverReally = true;
}

void GameplayManager::StepIntro() {
  if (!enemy.carObject || !player.carObject) return;
  // Arrival is remembered per car, so one that has already been braked is left alone while the
  // other is still rolling.
  if (!m_enemyReady) m_enemyReady = UpdateCar(enemy);
  if (!m_playerReady) m_playerReady = UpdateCar(player);
  if (!m_enemyReady || !m_playerReady) return;
  introDone = true;
  if (cameraVehicleFollow) {
    cameraVehicleFollow->SetTarget(&player.carObject->transform());
    // The camera's own lerp is saved before being replaced, and UpdateCount puts it back at the
    // start of the race.
    m_cameraLerp = cameraVehicleFollow->lerp;
    cameraVehicleFollow->lerpX = true;
    cameraVehicleFollow->lerp = 1.0f;
  }
  SetActive(betMenuUI.get(), true);
}

// Rolls one car towards the line and returns true once it has been braked there. It returns false
// while the line or one of the car's parts is absent, and the intro does not end until both cars
// have returned true.
bool GameplayManager::UpdateCar(CarInstance& car) {
  if (!car.carBehavior || !car.driverBehavior || !vehicleLimitPosition) return false;
  // Once over the limit both pedals drop to zero, and nothing here raises them again, so the car
  // coasts the rest of the way.
  if (car.carBehavior->speed() > beginMaxSpeed)
    Pedals(car, 0.0f, 0.0f);
  // The test is for the nose, not the middle: with a frontLength of 2 and the line at x 0, the car
  // brakes when its position reaches -2.
  if (car.carObject->transform().position().x + car.frontLength < vehicleLimitPosition->transform().position().x) return false;
  // The brake stays on through the bet and the countdown until ReleaseCar takes it off.
  car.driverBehavior->Brake(true);
  return true;
}

void GameplayManager::SetBet(int value) {
  moneyBet = value;
  // The computer opponent reads this flag through the pointer it was given in InstanceVehicle.
  betDone = true;
  SetActive(waitingBetUI.get(), true);
  if (!Multiplayer()) StartCounting();  // a networked race counts down once both bets are in
  if (onBetDoneEvent.hasSubscribers()) onBetDoneEvent.Invoke(this, engine::EventArgs{});
}

void GameplayManager::StartCounting() {
  // The agreed stake replaces the player's own bet, so the amount charged and shown below is the
  // one both sides play for.
  if (auto* mp = Multiplayer()) moneyBet = mp->Stake().value_or(moneyBet);
  // The money is taken here, not when the bet is placed, so this method must run once per race.
  MainSettings::SetMoney(MainSettings::money() - moneyBet);
  if (finaBetText)
    finaBetText->SetText(Localised("bet_of") + " " + engine::NumberFormat::Format(moneyBet, "###,##0") + "R$");
  SetActive(waitingBetUI.get(), false);
  SetActive(gameplayUI.get(), true);
  countdownStarted = true;
  Invoke([this] { RealStartCounting(); }, delayBeforeCountdown);
}

// Shows the first number at once and leaves the rest to UpdateCount, which reschedules itself
// every second.
void GameplayManager::RealStartCounting() {
  m_currentCountdown = countdown;
  UpdateText();
  if (countdownSound0) countdownSound0->Play();
  Invoke([this] { UpdateCount(); }, 1.0f);
}

// With a countdown of 3 the texts are 3, 2, 1 and then the go message three seconds after the
// first. The first sound plays with each number, the second with the start.
void GameplayManager::UpdateCount() {
  --m_currentCountdown;
  UpdateText();
  if (m_currentCountdown > 0) {
    if (countdownSound0) countdownSound0->Play();
    Invoke([this] { UpdateCount(); }, 1.0f);
    return;
  }
  if (countdownSound1) countdownSound1->Play();
  raceStarted = true;
  Invoke([this] { DisableText(); }, 2.0f);
  if (cameraVehicleFollow) {
    cameraVehicleFollow->lerpX = false;
    cameraVehicleFollow->lerp = m_cameraLerp;
  }
  // Race time runs from this moment, set in the same call that frees both cars, so the clock and
  // the cars start together.
  m_startTime = engine::Time::time();
  ReleaseCar(enemy);
  ReleaseCar(player);
}

void GameplayManager::UpdateText() {
  if (!countdownText) return;
  countdownText->gameObject().SetActive(true);
  countdownText->SetText(m_currentCountdown > 0 ? std::to_string(m_currentCountdown) : Localised("go") + "!");
}

void GameplayManager::DisableText() {
  if (countdownText) countdownText->gameObject().SetActive(false);
}

void GameplayManager::ReleaseCar(CarInstance& car) {
  if (car.driverBehavior) car.driverBehavior->Brake(false);
}

void GameplayManager::OnDestroy() {
  // Update hands the player's car to the race screen effects on every frame, so that reference is
  // dropped when the scene goes.
  Vehicles::Effects::RaceScreenCar::Clear();
  ResetRaceState();
  if (singleton != this) return;  // a newer race scene has taken over the class-wide state
  singleton = nullptr;
  // These two are class-wide and would otherwise keep their references and shared inputs after the
  // scene has ended.
  player = CarInstance{};
  enemy = CarInstance{};
}

// The keys must match the names stored in the scene data, including the spelling of finaBetText.
// Objects are read with ReadObject, parts of objects with ReadComponent and plain values with
// Read.
void GameplayManager::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("carController", carController);
  r.ReadComponent("cameraVehicleFollow", cameraVehicleFollow);
  r.ReadObject("gameplayUI", gameplayUI);
  r.ReadObject("vehiclePosition", vehiclePosition);
  r.ReadObject("vehicleLimitPosition", vehicleLimitPosition);
  r.ReadComponent("countdownText", countdownText);
  r.ReadComponent("timeText", timeText);
  r.ReadComponent("finaBetText", finaBetText);
  r.ReadComponent("enemyPosBar", enemyPosBar);
  r.ReadComponent("playerPosBar", playerPosBar);
  r.ReadObject("gameplayScreen", gameplayScreen);
  r.ReadObject("gameoverScreen", gameoverScreen);
  r.ReadObject("betMenuUI", betMenuUI);
  r.ReadObject("waitingBetUI", waitingBetUI);
  r.ReadComponent("windSound", windSound);
  r.ReadComponent("countdownSound0", countdownSound0);
  r.ReadComponent("countdownSound1", countdownSound1);
  r.Read("mapFolders", mapFolders);
  r.Read("beginMaxSpeed", beginMaxSpeed);
  r.Read("beginMaxAcceleration", beginMaxAcceleration);
  r.Read("delayBeforeCountdown", delayBeforeCountdown);
  r.Read("countdown", countdown);
  r.Read("raceLength", raceLength);
}
