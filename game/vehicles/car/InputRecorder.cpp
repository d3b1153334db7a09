/*
 * Sits between a pilot and the driver, storing each input it passes through.
 */
#include "vehicles/car/InputRecorder.h"

#include <cassert>
#include <utility>

namespace Vehicles::Car {

InputRecorder::InputRecorder(std::shared_ptr<DriverInputSource> pilot) : m_pilot(std::move(pilot)) {
  assert(m_pilot && "a recorder needs a source to record");
}

DriverInput InputRecorder::Next(const CarDriverBehavior& driver) {
  // Where asserts are compiled out, a null pilot gives default inputs, which are recorded too.
  const DriverInput in = m_pilot ? m_pilot->Next(driver) : DriverInput{};
  m_frames.push_back(in);
  return in;
}

}  // namespace Vehicles::Car
