#include "tools/ReplayRun.h"

#include <memory>

#include "engine/serialization/FileIO.h"
#include "race/GameplayManager.h"
#include "race/records/RaceRecorder.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"

namespace tools {

namespace {
using GameSettings::MainSettings;
// A replay of two hours of racing is a few hundred KB; anything far larger is not one.
constexpr std::uintmax_t kMaxReplayBytes = 16u * 1024u * 1024u;
}  // namespace

engine::Result<Records::Replay> LoadReplay(const std::filesystem::path& file) {
  auto bytes = engine::ReadFileBytes(file, kMaxReplayBytes);
  if (!bytes.IsOk()) return engine::Result<Records::Replay>::Fail(bytes.Error());
  return Records::Replay::Decode(bytes.Value());
}

std::optional<std::string> PrepareReplay(const Records::Replay& replay) {
  const auto& cars = MainSettings::cars();
  if (replay.carIndex < 0 || replay.carIndex >= static_cast<int>(cars.size()))
    return "the replay's car " + std::to_string(replay.carIndex) + " is not in this game (it has " + std::to_string(cars.size()) + ")";
  MainSettings::SetSelectedCar(replay.carIndex);
  // Without a record the car reads its file again: on a data folder with no file for it, none.
  std::shared_ptr<MainSettings::Car::CarPerformanceData> record;
  if (const auto& l = replay.levels)
    record = std::make_shared<MainSettings::Car::CarPerformanceData>(
        MainSettings::Car::CarPerformanceData{(*l)[0], (*l)[1], (*l)[2], (*l)[3], (*l)[4]});
  MainSettings::GetSelectedCar().SetCarPerformanceData(record);
  GameplayManager::UseMapNext(replay.map);
  Records::RaceRecorder::PlayNext(replay);
  return std::nullopt;
}

}  // namespace tools
