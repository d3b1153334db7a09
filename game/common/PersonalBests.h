#pragma once
// The player's best run per car and map, kept in the preference store: the best time over the
// whole race and the trap speed of that run. The result screen offers every finished run; the car
// choice reads the best of the selected car on the selected map.
//
// Keys: "best_time_<car tag>_<map index>" (float, seconds) and "best_trap_<car tag>_<map index>"
// (float, km/h), the map index being the one of MainSettings::maps() (the selected map).

#include <optional>
#include <string>
#include <string_view>

namespace GameSettings {

class PersonalBests {
 public:
  struct Best {
    float time = 0.0f;       // s over the whole race
    float trapSpeed = 0.0f;  // km/h at the finish of that run
  };

  static std::string TimeKey(std::string_view carTag, int mapIndex);
  static std::string TrapKey(std::string_view carTag, int mapIndex);

  /// The best of `carTag` on map `mapIndex`; none before a first finished run, or when the stored
  /// value is not a usable time (logged).
  static std::optional<Best> Read(std::string_view carTag, int mapIndex);
  /// Keeps `run` when it beats the stored best (or there is none); true when it did. A time that
  /// is not positive and finite is refused with a log line and changes nothing.
  static bool Offer(std::string_view carTag, int mapIndex, const Best& run);
};

}  // namespace GameSettings
