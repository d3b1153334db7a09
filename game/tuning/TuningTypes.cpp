/*
 * Enters the tuning components in the type registry under fixed names and makes CarSaver the
 * source of the car settings' records.
 */
#include "tuning/TuningTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tuning/CarSaver.h"
#include "tuning/ColorableObject.h"
#include "tuning/PaintableObject.h"
#include "tuning/ReflectionsController.h"
#include "tuning/TexturePainter2.h"
#include "tuning/TuningManager.h"
#include "settings/MainSettingsCar.h"

// Call this before car records are needed. Both loaders take the car's tag and call static
// CarSaver functions, so they need no CarSaver component in a scene.
void RegisterTuningTypes() {
  using engine::TypeRegistry;
  TypeRegistry::AddComponent<ColorableObject>("ColorableObject");
  TypeRegistry::AddComponent<PaintableObject>("PaintableObject");
  TypeRegistry::AddComponent<ReflectionsController>("ReflectionsController");
  TypeRegistry::AddComponent<TuningManager>("TuningManager");
  TypeRegistry::AddComponent<CarSaver>("CarSaver");
  TypeRegistry::AddComponent<TexturePainter2>("TexturePainter2");
  // The car entries read their records from the car files from now on.
  GameSettings::MainSettings::Car::SetRecordLoaders(
      {[](const std::string& tag) { return CarSaver::LoadCarData(tag); },
       [](const std::string& tag) { return CarSaver::LoadCarPerformanceData(tag); }});
}
