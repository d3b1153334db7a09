#pragma once

#include "tuning/CarSaverRecords.h"

/// Reads a car's tuning records from the car, applies them to it and keeps them in the car's
/// two files. The records and their byte form come from CarSaverRecords, so they read as
/// CarSaver::CarData and the rest; the scene-facing operations join them here.
class CarSaver : public CarSaverRecords {};
