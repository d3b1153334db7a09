#pragma once
// Plays back a recorded sequence of inputs, one per frame, as InputRecorder wrote them: the
// same sequence on the same car replays the same run. Past its end it holds the last pedals and
// asks for no more shifts.

#include <cstddef>
#include <utility>
#include <vector>

#include "vehicles/car/DriverInputSource.h"

namespace Vehicles::Car {

class RecordedInput : public DriverInputSource {
 public:
  explicit RecordedInput(std::vector<DriverInput> frames) : m_frames(std::move(frames)) {}

  /// True once every recorded frame has been given.
  bool finished() const { return m_next >= m_frames.size(); }

  DriverInput Next(const CarDriverBehavior& driver) override;

 private:
  std::vector<DriverInput> m_frames;
  std::size_t m_next = 0;
};

}  // namespace Vehicles::Car
