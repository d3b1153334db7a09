#pragma once
// One car of the game: its identity, picture, price and template, the released flag cached from
// the store, and its two tuning records read lazily from the car's files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/MainSettings.h"
#include "common/CarSaverRecords.h"

namespace engine {
class ObjectTemplate;
}

namespace GameSettings {

class MainSettings::Car {
 public:
  using CarData = CarSaverRecords::CarData;
  using CarPerformanceData = CarSaverRecords::CarPerformanceData;

  /// Where the records come from: the car's two files once the tuning subsystem is registered
  /// (CarSaver), none before. Each reader gives nullptr when the car has no record.
  struct RecordLoaders {
    std::function<std::shared_ptr<CarData>(const std::string& tag)> loadCarData;
    std::function<std::shared_ptr<CarPerformanceData>(const std::string& tag)> loadCarPerformanceData;
  };
  static void SetRecordLoaders(RecordLoaders loaders);

  /// The car's identity: prefix of its released key and name of its tuning files.
  std::string tag;
  /// Available without being released by the player.
  bool startReleased = false;
  /// Resource path of the car's object template, loaded by vehicleTemplate() on first use.
  std::string vehicleTemplatePath;
  /// Sprite resource path of the car's picture in the car menu (a path until sprites are
  /// engine assets).
  std::string defaultImage;
  int price = 0;
  /// Each the bytes of one serialised CarData record; the computer's car takes one at random.
  std::vector<std::vector<std::uint8_t>> defaultTunings;

  /// The car's template; nullptr (logged by the resources) when it cannot be loaded.
  std::shared_ptr<engine::ObjectTemplate> vehicleTemplate();

  /// A startReleased car is released without consulting the store; other cars read
  /// "<tag>_released" once (0 when absent).
  bool released();
  /// Caches and stores the flag at once (also for a startReleased car).
  void SetReleased(bool value);

  /// The visual tuning record, read on first use; nullptr for a car without one.
  std::shared_ptr<CarData> carData();
  /// Replaces the record; setting nullptr makes the next read go to the file again.
  void SetCarData(std::shared_ptr<CarData> record);
  std::shared_ptr<CarPerformanceData> carPerformanceData();
  void SetCarPerformanceData(std::shared_ptr<CarPerformanceData> record);

  void Read(const engine::FieldReader& reader);

 private:
  static RecordLoaders& loaders();

  std::shared_ptr<engine::ObjectTemplate> m_vehicleTemplate;
  bool m_templateLoaded = false;
  int m_released = -1;
  bool carDataLoaded = false;
  std::shared_ptr<CarData> m_carData;
  bool carPerformanceDataLoaded = false;
  std::shared_ptr<CarPerformanceData> m_carPerformanceData;
};

}  // namespace GameSettings
