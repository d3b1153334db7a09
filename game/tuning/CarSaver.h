#pragma once
// A car's tuning in two records: CarData (fitted parts, slot colours, painted textures) and
// CarPerformanceData (the five performance levels). The static operations read the records from
// a car on the scene, apply them to a car, and keep them in the car's two files in the settings
// folder. As a component on a car, CarSaver applies its carData a set number of frames after the
// car is made, once the tuning manager's own preparation has run.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "common/CarSaverRecords.h"

class ReflectionsController;

class CarSaver : public engine::Component, public CarSaverRecords {
 public:
  // The component.
  std::shared_ptr<CarData> carData;  // may be none
  int framesBeforeLoad = 2;
  int frames = 0;
  /// A handle: outside the race the controller removes itself before the record is applied.
  engine::Ref<ReflectionsController> reflectionsController;

  /// Saves this car's visual record under the car object's name, for binding to a control.
  Result<void> SaveCarData();

  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;

  // Records from and onto a car (the root object of a vehicle, carrying a TuningManager).
  static CarData GetCarData(engine::GameObject& car);
  static void UpdateCarData(engine::GameObject* car, CarData* data);
  static CarPerformanceData GetCarPerformanceData(engine::GameObject& car);
  static void UpdateCarPerformanceData(engine::GameObject* car, CarPerformanceData* data);
  /// Applies parts, colours and painted textures in order; a stored selection beyond its slot's
  /// list stops there with the error in the log, the entries before it staying applied.
  static void ApplyDataToCar(engine::GameObject* car, const CarData* data);
  static void ApplyPerformanceDataToCar(engine::GameObject* car, const CarPerformanceData* data);

  // Files: "{settings folder}/vehicle_{tag}.veh" and ".pfm".
  static std::string CarDataPath(const std::string& carTag);
  static std::string CarPerformanceDataPath(const std::string& carTag);
  /// None when the file is absent, unreadable, not a record stream, or holds the other record.
  static std::shared_ptr<CarData> LoadCarData(const std::string& carTag);
  static std::shared_ptr<CarPerformanceData> LoadCarPerformanceData(const std::string& carTag);
  using CarSaverRecords::LoadCarData;
  using CarSaverRecords::LoadCarPerformanceData;
  /// The record at the root of the file's stream, or why there is none (nothing logged).
  static Result<AnyRecord> OpenObject(const std::string& path);
  /// Writes the car's file, logging where on success; a failure's message is only returned.
  static Result<void> SaveCarData(const CarData& data, const std::string& carTag);
  static Result<void> SaveCarPerformanceData(const CarPerformanceData& data, const std::string& carTag);
};
