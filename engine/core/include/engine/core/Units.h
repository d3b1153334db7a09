#pragma once
// Named unit conversions, so that degrees against radians, rpm against degrees per second and km/h
// against world units per second show in a name instead of a bare factor. One world unit is one
// metre. Each conversion keeps the arithmetic order the game has always used, so results are bit
// for bit the ones the bare factors gave.

#include <numbers>

#include "engine/core/Mathf.h"

namespace engine::Units {

constexpr float DegreesToRadians(float degrees) { return degrees * Mathf::Deg2Rad; }
/// For the physics library's double-precision angles.
constexpr double DegreesToRadians(double degrees) { return degrees * (std::numbers::pi / 180.0); }
constexpr float RadiansToDegrees(float radians) { return radians * Mathf::Rad2Deg; }

/// Revolutions per minute to degrees per second (the unit of joint and body angular speeds).
constexpr float RpmToDegreesPerSecond(float rpm) { return rpm / 60.0f * 360.0f; }
constexpr float DegreesPerSecondToRpm(float degreesPerSecond) { return degreesPerSecond / 6.0f; }
constexpr float RpmToRevolutionsPerSecond(float rpm) { return rpm / 60.0f; }
constexpr float RevolutionsPerSecondToRpm(float revolutionsPerSecond) { return revolutionsPerSecond * 60.0f; }

constexpr float UnitsPerSecondToKmh(float unitsPerSecond) { return unitsPerSecond * 3.6f; }
constexpr float KmhToUnitsPerSecond(float kmh) { return kmh / 3.6f; }
/// Road speed in km/h of a wheel turning at `rpm` whose circumference is `circumference` units.
constexpr float WheelRpmToKmh(float rpm, float circumference) { return rpm * 60.0f * circumference / 1000.0f; }

}  // namespace engine::Units
