/*
 * Either records the race or replays one, as decided in Awake by whether a replay is pending.
 * While recording, m_header gathers the starting state, the bet's moment and the frame lengths,
 * and the wrapped player input gathers the driver's inputs; replay() joins them. LateUpdate drives
 * the rest: it hooks up input and shift events, samples both cars, offers the best at the finish,
 * saves when the race is over and counts the frame last. That count, m_frames, ties the bet and
 * the frame lengths to the same frames in both modes.
 */
#include "race/records/RaceRecorder.h"

#include <algorithm>
#include <optional>

#include "common/PersonalBests.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/serialization/FileIO.h"
#include "race/BetMenu.h"
#include "race/GameplayManager.h"
#include "race/records/FrameTicks.h"
#include "race/records/GhostRun.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "settings/Utils.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/HeldInput.h"
#include "vehicles/car/InputRecorder.h"
#include "vehicles/car/RecordedInput.h"

namespace Records {

namespace {

using GameSettings::MainSettings;

// Outlives the scene change between PlayNext and the next Awake; a second PlayNext before then
// replaces the first replay.
std::optional<Replay>& Pending() {
  static std::optional<Replay> pending;
  return pending;
}

// One frame of `car` into `trace`, from the start word until the first frame past the finish.
void Sample(RaceTrace& trace, const GameplayManager& manager, const GameplayManager::CarInstance& car) {
  if (!car.carBehavior || !car.carObject) return;
  const float t = manager.RaceSeconds();
  // Reported ahead of the finish check below, so it does not depend on whether a sample is still
  // added.
  if (car.driverBehavior && car.driverBehavior->acceleration() > 0.0f) trace.MarkThrottle(t);
  const float length = static_cast<float>(manager.raceLength);
  // With a length of 400 and samples at 398 and 403, the 403 is still added because the last one
  // was short of the line; the next frame is not. The trace thus reaches past the finish for the
  // crossing that OfferBest asks for.
  if (!trace.samples().empty() && trace.samples().back().distance >= length) return;
  const auto* b = car.carBehavior.get();
  const float lineHeight = manager.vehicleLimitPosition ? manager.vehicleLimitPosition->transform().position().y : 0.0f;
  const auto& body = car.carObject->transform();
  trace.Add({t, manager.Progress(car) * length, b->speed(), b->motorRpm(), b->gear(), body.position().y - lineHeight,
             body.eulerAngles().z});
}

}  // namespace

void RaceRecorder::PlayNext(Replay replay) { Pending() = std::move(replay); }

void RaceRecorder::Awake() {
  instance = this;
  // Emptied once taken, so the race after a replay is recorded again unless PlayNext is called
  // anew.
  if (auto& pending = Pending()) {
    m_header = std::move(*pending);
    pending.reset();
    m_replaying = true;
    engine::Random::SetState(m_header.randomState);
    auto& e = engine::Engine::Current();
    // The clocks and the fixed-step carry are restored along with the random state, so the replay
    // starts from the same timing as the recording.
    const auto& c = m_header.clocks;
    e.time().time = c.time;
    e.time().fixedTime = c.fixedTime;
    e.time().unscaledTime = c.unscaledTime;
    e.SetFixedStepCarry(c.fixedStepCarry);
  } else {
    m_header.randomState = engine::Random::state();
    m_header.seed = runSeed;
    auto& e = engine::Engine::Current();
    m_header.clocks = {e.time().time, e.time().fixedTime, e.time().unscaledTime, e.fixedStepCarry()};
    // Subscribed while recording only; a replay keeps the bet frame it was given. Besides the
    // frame count it notes whether the bet fell inside a frame, which decides where the replay
    // places it.
    m_betSubscription = GameplayManager::onBetDoneEvent.Subscribe([this](engine::Object*, const engine::EventArgs&) {
      m_header.betFrame = m_frames;
      m_header.betInFrame = engine::Engine::Current().inFrame();
    });
  }
}

// A bet recorded inside frame 120 is placed here, while m_frames is still 120. One recorded
// between frames waits for the end of LateUpdate, just after the count has become 120.
void RaceRecorder::Update() {
  if (m_replaying && m_header.betInFrame && m_frames == m_header.betFrame) PlaceTheBet();
}

void RaceRecorder::PlaceTheBet() {
  if (m_betPlaced) return;
  auto* menu = engine::Engine::Current().FindObjectOfType<BetMenu>();
  if (!menu) return;
  // Set only once a menu was found, so a call that finds none does not use up the bet.
  m_betPlaced = true;
  menu->bet = m_header.bet;
  menu->Continue();
}

void RaceRecorder::LateUpdate() {
  GameplayManager* manager = GameplayManager::singleton;
  // Such a frame is not counted and no length is kept for it, so m_frames and the entries of
  // frameTicks stay in step.
  if (!manager) return;
  // Repeated each frame until the player's car has a driver.
  if (!m_inputTaken) TakeThePlayersInput();
  if (!m_subscribed) Subscribe();
  if (GameplayManager::raceStarted) {
    Sample(m_player, *manager, GameplayManager::player);
    Sample(m_opponent, *manager, GameplayManager::enemy);
  }
  // Lengths are kept as whole ticks: 1/60 s becomes 20. Past the limit no more are added, though
  // the race goes on.
  if (!m_replaying && m_header.frameTicks.size() < Replay::kMaxFrames)
    m_header.frameTicks.push_back(FrameTicks::Of(engine::Engine::Current().time().unscaledDeltaTime));
  // Tests whether the answer is unset, not whether it is false, so a run that was no best is
  // offered once too.
  if (GameplayManager::playerFinished && !m_newBest) OfferBest();
  if (GameplayManager::raceOverReally && !m_saved) SaveLastReplay();
  // The opponent drives on after the player's win: kept again once it is past the line too, so
  // its time replays as well.
  if (m_saved && !m_savedOpponent && manager->Progress(GameplayManager::enemy) >= 1.0f) {
    // This second save goes to the same file and replaces the first.
    m_savedOpponent = true;
    SaveLastReplay();
  }
  // Counted after this frame's length was stored, so m_frames is the index of the next frame,
  // which NextFrameSeconds relies on.
  ++m_frames;
  if (m_replaying && !m_header.betInFrame && m_frames == m_header.betFrame) PlaceTheBet();
}

void RaceRecorder::TakeThePlayersInput() {
  auto& player = GameplayManager::player;
  if (!player.driverBehavior) return;
  m_inputTaken = true;
  if (m_replaying) {
    // The recorded frames take the place of the live input, so the driver acts on them alone.
    player.driverBehavior->SetInputSource(std::make_shared<Vehicles::Car::RecordedInput>(m_header.frames));
    return;
  }
  if (!player.input) return;
  // The recorder is built around the player's input and handed to the driver in its place;
  // m_recorder keeps hold of it so that replay() can fetch the frames.
  m_recorder = std::make_shared<Vehicles::Car::InputRecorder>(player.input);
  player.driverBehavior->SetInputSource(m_recorder);
}

void RaceRecorder::Subscribe() {
  m_subscribed = true;
  // The handlers hold pointers to the two trace members, so they must be removed before this
  // recorder goes; OnDestroy does that.
  for (auto [car, trace] : {std::pair{&GameplayManager::player, &m_player}, std::pair{&GameplayManager::enemy, &m_opponent}}) {
    auto* driver = car->driverBehavior.get();
    const engine::Ref<Vehicles::Car::CarBehavior> behavior = car->carBehavior;
    if (!driver || !behavior) continue;
    const auto id = driver->onShiftGearEvent.Subscribe(
        [trace, behavior](engine::Object*, const Vehicles::Car::CarDriverBehavior::GearShiftArgs& a) {
          const GameplayManager* manager = GameplayManager::singleton;
          // Shifts before the start are dropped, and the car is tested again because it may be
          // gone by the time the event comes.
          if (!manager || !GameplayManager::raceStarted || !behavior) return;
          trace->AddShift({manager->RaceSeconds(), behavior->motorRpm(), behavior->speed(), a.newGear, a.quality});
        });
    m_subscriptions.push_back({engine::Ref<Vehicles::Car::CarDriverBehavior>(driver), id});
  }
}

// The outputs are written only when the result is true.
bool RaceRecorder::BestKey(std::string& carTag, int& mapIndex) const {
  const auto& player = GameplayManager::player;
  const GameplayManager* manager = GameplayManager::singleton;
  const auto& cars = MainSettings::cars();
  if (!manager || player.carIndex < 0 || player.carIndex >= static_cast<int>(cars.size())) return false;
  carTag = cars[static_cast<std::size_t>(player.carIndex)].tag;
  const auto& folders = manager->mapFolders;
  // The third folder gives 2; a folder that is not in the list gives the list's size.
  mapIndex = static_cast<int>(std::find(folders.begin(), folders.end(), manager->mapFolder()) - folders.begin());
  return true;
}

void RaceRecorder::OfferBest() {
  std::string tag;
  int map = 0;
  // Gives the answer a value before any early return, so LateUpdate does not call this again.
  m_newBest = false;
  // A replay is a race already run: it never counts again.
  if (m_replaying || !BestKey(tag, map)) return;
  // The speed at the finish line is preferred; without a crossing in the trace the player's top
  // speed stands in.
  const auto trap = m_player.CrossingAt(static_cast<float>(GameplayManager::singleton->raceLength));
  m_newBest = GameSettings::PersonalBests::Offer(tag, map, {GameplayManager::time, trap ? trap->speed : GameplayManager::playerMaxSpeed});
  if (const auto file = GhostFile(); *m_newBest && !file.empty()) {
    std::error_code ec;
    // The error is not looked at here, since a folder that could not be made shows up as a failed
    // write, which is logged.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (auto written = engine::WriteFileAtomically(file, GhostRun::FromTrace(m_player).Encode()); !written.IsOk())
      engine::Log::Error("RaceRecorder: the ghost of the best run could not be kept: " + written.Error());
  }
}

// An empty path means keep nothing; GhostFile and SaveLastReplay both test for it.
std::filesystem::path RaceRecorder::KeptFolder() {
  engine::Engine* e = engine::Engine::TryCurrent();
  const auto* store = e ? e->FindService<engine::PreferenceStore>() : nullptr;
  if (!store || !store->persistent()) return {};
  return GameSettings::Utils::settingsFolderPath();
}

std::filesystem::path RaceRecorder::GhostFile() const {
  std::string tag;
  int map = 0;
  const auto folder = KeptFolder();
  if (folder.empty() || !BestKey(tag, map)) return {};
  return folder / "ghosts" / (tag + "_" + std::to_string(map) + ".ghost");
}

std::optional<GameSettings::PersonalBests::Best> RaceRecorder::storedBest() const {
  std::string tag;
  int map = 0;
  if (!BestKey(tag, map)) return std::nullopt;
  return GameSettings::PersonalBests::Read(tag, map);
}

float RaceRecorder::NextFrameSeconds() const { return m_replaying ? m_header.FrameSeconds(m_frames) : 1.0f / 60.0f; }

Replay RaceRecorder::replay() const {
  // In a replay the header already holds everything, so it goes back as it was handed in.
  // Otherwise car, map, bet, levels and inputs are read at the time of the call.
  Replay r = m_header;
  if (m_replaying) return r;
  const auto& player = GameplayManager::player;
  r.carIndex = player.carIndex;
  if (const GameplayManager* manager = GameplayManager::singleton) r.map = manager->mapFolder();
  r.bet = GameplayManager::moneyBet;
  auto& cars = MainSettings::cars();
  if (player.carIndex >= 0 && player.carIndex < static_cast<int>(cars.size())) {
    // Without performance data the levels stay as the header has them.
    if (auto levels = cars[static_cast<std::size_t>(player.carIndex)].carPerformanceData())
      r.levels = std::array<int, 5>{levels->selectedMotor, levels->selectedTransmission, levels->selectedTurbo, levels->selectedNitro,
                  levels->selectedTire};
  }
  if (m_recorder) r.frames = m_recorder->frames();
  return r;
}

bool RaceRecorder::SaveReplay(const std::filesystem::path& file) const {
  const auto bytes = replay().Encode();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (auto written = engine::WriteFileAtomically(file, bytes); !written.IsOk()) {
    engine::Log::Error("RaceRecorder: the replay could not be kept: " + written.Error());
    return false;
  }
  return true;
}

void RaceRecorder::SaveLastReplay() {
  // Set even when nothing is written below, so LateUpdate does not try again each frame.
  m_saved = true;
  const auto folder = KeptFolder();
  // A race against another phone depends on that phone's inputs, which no replay holds.
  if (m_replaying || GameplayManager::multiplayerMode || folder.empty()) return;
  (void)SaveReplay(folder / "replays" / kLastReplayFile);
}

// The handlers point into this object, so leaving them subscribed would let a later event write to
// freed memory. A driver that is already gone is skipped.
void RaceRecorder::OnDestroy() {
  if (m_betSubscription) GameplayManager::onBetDoneEvent.Unsubscribe(m_betSubscription);
  for (auto& s : m_subscriptions)
    if (s.driver) s.driver->onShiftGearEvent.Unsubscribe(s.id);
  m_subscriptions.clear();
  // A newer recorder may have woken before this one is destroyed; its pointer must stay.
  if (instance == this) instance = nullptr;
}

}  // namespace Records
