#pragma once
// Passes another source's inputs through to the driver and keeps a copy of each, in order: the
// sequence a RecordedInput replays, or the stream a network player sends.

#include <memory>
#include <vector>

#include "vehicles/car/DriverInputSource.h"

namespace Vehicles::Car {

class InputRecorder : public DriverInputSource {
 public:
  /// `pilot` drives; it must not be null.
  explicit InputRecorder(std::shared_ptr<DriverInputSource> pilot);

  /// Every input given so far, one per frame.
  const std::vector<DriverInput>& frames() const { return m_frames; }

  DriverInput Next(const CarDriverBehavior& driver) override;

 private:
  std::shared_ptr<DriverInputSource> m_pilot;
  std::vector<DriverInput> m_frames;
};

}  // namespace Vehicles::Car
