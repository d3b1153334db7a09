/*
 * Turns a race trace into the rows of a time slip. Marks() is the shared source of the rows:
 * FromTrace() looks up each mark's crossing in the trace, Values() prints the splits and Labels()
 * the names. The two texts line up row by row only when both come from the same race length.
 */
#include "race/records/TimeSlip.h"

#include "engine/core/NumberFormat.h"
#include "race/records/RaceTrace.h"

namespace Records {

namespace {
constexpr float kFoot = 0.3048f;
constexpr float kMile = 1609.344f;
}  // namespace

std::vector<TimeSlip::Mark> TimeSlip::Marks(float raceLength) {
  std::vector<Mark> marks = {
      {"60ft", 60.0f * kFoot, false}, {"330ft", 330.0f * kFoot, false}, {"1/8", kMile / 8.0f, true},
      {"1000ft", 1000.0f * kFoot, false}, {"1/4", kMile / 4.0f, true},
  };
  // Marks at or past the finish go, so the finish is the last row. For 400 m, "1000ft" (304.8)
  // stays and "1/4" (402.336) goes.
  std::erase_if(marks, [&](const Mark& m) { return m.distance >= raceLength; });
  marks.push_back({"finish", raceLength, true});
  return marks;
}

TimeSlip TimeSlip::FromTrace(const RaceTrace& trace, float raceLength) {
  TimeSlip slip;
  slip.reaction = trace.firstThrottle();
  for (const Mark& mark : Marks(raceLength)) {
    Split split{mark, std::nullopt, std::nullopt};
    if (auto at = trace.CrossingAt(mark.distance)) {
      split.time = at->time;
      if (mark.trap) split.speed = at->speed;
    }
    slip.splits.push_back(split);
  }
  return slip;
}

const TimeSlip::Split* TimeSlip::Find(const std::string& name) const {
  for (const Split& s : splits)
    if (s.mark.name == name) return &s;
  return nullptr;
}

std::string TimeSlip::Values() const {
  auto number = [](const std::optional<float>& v, const char* pattern) {
    return v ? engine::NumberFormat::Format(*v, pattern) : std::string("--");
  };
  std::string text = number(reaction, "0.000");
  auto line = [&](const std::string& row) { text.append(1, '\n').append(row); };
  for (const Split& s : splits) {
    line(number(s.time, "0.000"));
    // A trap mark the car never reached still gets its speed row, as "--"; leaving it out would
    // shift the later rows away from their labels.
    if (s.mark.trap) line(number(s.speed, "0.0"));
  }
  return text;
}

std::string TimeSlip::Labels(float raceLength) {
  std::string text = "reaction";
  for (const Mark& m : Marks(raceLength)) {
    text.append(1, '\n').append(m.name);
    if (m.trap) text.append("\n   km/h");
  }
  return text;
}

}  // namespace Records
