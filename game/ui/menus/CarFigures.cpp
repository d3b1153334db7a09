/*
 * Works out a car's figures from its live object: power by sampling the motor's torque curve,
 * weight by adding up its 2D bodies.
 */
#include "ui/menus/CarFigures.h"

#include <algorithm>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Motor.h"

namespace UI::Menus {

namespace {
constexpr float kWattsPerHp = 745.7f;
constexpr int kRpmSamples = 200;
}  // namespace

CarFigures CarFigures::Of(engine::GameObject& car) {
  CarFigures figures;
  if (auto* behavior = car.GetComponentInChildren<Vehicles::Car::CarBehavior>(); behavior && behavior->motor) {
    const Vehicles::Car::Motor& motor = *behavior->motor;
    float peakWatts = 0.0f;
    for (int i = 1; i <= kRpmSamples; ++i) {
      // Starts at i = 1 and ends at maxRpm; with maxRpm 6,000 the samples lie 30 rpm apart.
      const float rpm = static_cast<float>(motor.maxRpm) * static_cast<float>(i) / kRpmSamples;
      const float radPerSecond = rpm * 2.0f * std::numbers::pi_v<float> / 60.0f;
      // Power is torque times angular speed: 300 Nm at 6,000 rpm is 300 * 628.3 = 188,496 W, or
      // about 252.8 hp after the division below.
      peakWatts = std::max(peakWatts, motor.GetCurveTorque(rpm) * radPerSecond);
    }
    figures.powerHp = peakWatts / kWattsPerHp;
  }
  for (engine::Rigidbody2D* body : car.GetComponentsInChildren<engine::Rigidbody2D>()) figures.massKg += body->mass();
  return figures;
}

}  // namespace UI::Menus
