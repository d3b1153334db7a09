#pragma once
// A drag strip's time slip for one lane, read off a race trace: the reaction time (from the start
// word to the first throttle), then the time at each of the strip's marks, with the speed at the
// eighth mile, the quarter mile and the finish (the trap speeds). 1 world unit = 1 m.

#include <optional>
#include <string>
#include <vector>

namespace Records {

class RaceTrace;

class TimeSlip {
 public:
  struct Mark {
    std::string name;     // "60ft", "330ft", "1/8", "1000ft", "1/4", "finish"
    float distance = 0.0f;  // m from the start line
    bool trap = false;      // the slip shows the speed here too
  };
  struct Split {
    Mark mark;
    std::optional<float> time;   // race seconds; none when the car never got there
    std::optional<float> speed;  // km/h, trap marks only
  };

  /// The strip's marks up to and including the finish at `raceLength` m.
  static std::vector<Mark> Marks(float raceLength);
  /// The slip of `trace` for a race of `raceLength` m.
  static TimeSlip FromTrace(const RaceTrace& trace, float raceLength);

  std::optional<float> reaction;  // s; none when the pilot never pressed the throttle
  std::vector<Split> splits;

  /// The split named `name`, or null.
  const Split* Find(const std::string& name) const;
  /// The slip's rows as the result screen prints them, one a line: the reaction time, then each
  /// mark's time, with a speed row under each trap mark. Labels() names the same rows.
  std::string Values() const;
  static std::string Labels(float raceLength);
};

}  // namespace Records
