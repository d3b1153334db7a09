/*
 * Creates the selected car for the tuning scene and writes its tuning back at the end. Awake
 * instantiates the car, gives the menus the car or its tuning manager, and then applies the stored
 * performance levels. SaveCar goes the other way, from the car into the records of the selected
 * entry and from there to storage. It runs when TuningMenuManager::Back is called and when the
 * application quits.
 */
#include "tuning/menus/TuningSceneManager.h"

#include <memory>

#include "cameras/TargetFocus.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tuning/CarSaver.h"
#include "tuning/TuningManager.h"
#include "tuning/menus/ColorsMenu.h"
#include "tuning/menus/PaintMenu.h"
#include "tuning/menus/PerformanceMenu.h"
#include "tuning/menus/TuningMenu.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"

using GameSettings::MainSettings;

void TuningSceneManager::Awake() {
  auto& entry = MainSettings::GetSelectedCar();
  auto tpl = entry.vehicleTemplate();
  if (!tpl) {
    engine::Log::Error("TuningSceneManager: the template of car " + entry.tag + " could not be loaded");
    // car stays unset here and the menus are handed nothing; SaveCar tests for that and returns
    // early.
    return;
  }
  const engine::Vector3 at = carPosition ? carPosition->transform().position() : engine::Vector3{};
  car = engine::Instantiate(*tpl, at);
  if (auto* driver = car->GetComponent<Vehicles::Car::CarDriverBehavior>()) driver->Brake(true);
  // On the stand the braked wheels' jitter reads as a skid: no tyre smoke or squeal in the garage.
  if (auto* wheels = car->GetComponent<Vehicles::WheelsBehavior>()) {
    wheels->skidParticleTemplate.reset();
    wheels->skidSound = nullptr;
  }
  if (cameraTargetFocus) cameraTargetFocus->SetTarget(&car->transform());

  auto* tuning = car->GetComponent<TuningManager>();
  if (paintMenu) paintMenu->tuningManager = tuning;
  if (tuningMenu) tuningMenu->vehicle = car;
  if (colorsMenu) colorsMenu->vehicle = car;
  if (performanceMenu) {
    performanceMenu->tuningManager = tuning;
    // Its own preparation reads the levels at its first frame, after they are applied below.
    performanceMenu->gameObject().SetActive(true);
  }
  if (auto* saver = car->GetComponent<CarSaver>()) {
    saver->carData = entry.carData();
    CarSaver::ApplyPerformanceDataToCar(car.get(), entry.carPerformanceData().get());
  }
}

std::string TuningSceneManager::SaveCar() {
  // With no car there is nothing to save, and the empty result lets Back leave as after a
  // successful save.
  if (!car) return {};
  auto& entry = MainSettings::GetSelectedCar();
  auto data = entry.carData();
  if (data) {
    // An existing record is updated in place, so others holding the same shared pointer, such as
    // the car's CarSaver, see the new values too.
    CarSaver::UpdateCarData(car.get(), data.get());
  } else {
    data = std::make_shared<CarSaver::CarData>(CarSaver::GetCarData(*car));
    entry.SetCarData(data);
  }
  // The outcome is kept and returned only at the end, so a failure here does not stop the
  // performance record from being written.
  const auto saved = CarSaver::SaveCarData(*data, entry.tag);
  auto levels = entry.carPerformanceData();
  if (levels) {
    CarSaver::UpdateCarPerformanceData(car.get(), levels.get());
  } else {
    levels = std::make_shared<CarSaver::CarPerformanceData>(CarSaver::GetCarPerformanceData(*car));
    entry.SetCarPerformanceData(levels);
  }
  (void)CarSaver::SaveCarPerformanceData(*levels, entry.tag);
  return saved ? std::string() : saved.Error();
}

// The game is closing, so the message is dropped instead of shown.
void TuningSceneManager::OnApplicationQuit() { (void)SaveCar(); }

void TuningSceneManager::Deserialize(const engine::FieldReader& r) {
  r.ReadObject("carPosition", carPosition);
  r.ReadComponent("cameraTargetFocus", cameraTargetFocus);
  r.ReadComponent("paintMenu", paintMenu);
  r.ReadComponent("tuningMenu", tuningMenu);
  r.ReadComponent("colorsMenu", colorsMenu);
  r.ReadComponent("performanceMenu", performanceMenu);
}
