/*
 * Stores one time and one trap speed per car and map as two separate floats in PlayerPrefs. Offer
 * goes through Read first, so a stored time that is not usable counts as no record and the next
 * valid run overwrites it. The time alone decides whether a run wins; the trap speed merely
 * follows it.
 */
#include "common/PersonalBests.h"

#include <cmath>

#include "common/PlayerPrefs.h"
#include "engine/core/Log.h"

namespace GameSettings {

namespace {
std::string Key(std::string_view what, std::string_view carTag, int mapIndex) {
  return std::string(what) + std::string(carTag) + "_" + std::to_string(mapIndex);
}
bool UsableTime(float t) { return std::isfinite(t) && t > 0.0f; }
}  // namespace

std::string PersonalBests::TimeKey(std::string_view carTag, int mapIndex) { return Key("best_time_", carTag, mapIndex); }
std::string PersonalBests::TrapKey(std::string_view carTag, int mapIndex) { return Key("best_trap_", carTag, mapIndex); }

std::optional<PersonalBests::Best> PersonalBests::Read(std::string_view carTag, int mapIndex) {
  const std::string timeKey = TimeKey(carTag, mapIndex);
  if (!PlayerPrefs::HasKey(timeKey)) return std::nullopt;
  Best best{PlayerPrefs::GetFloat(timeKey), PlayerPrefs::GetFloat(TrapKey(carTag, mapIndex))};
  if (!UsableTime(best.time)) {
    engine::Log::Warning("PersonalBests: \"" + timeKey + "\" holds no usable time; the next finished run replaces it.");
    return std::nullopt;
  }
  // A bad trap speed does not void the record: it reads as 0 while the time stands.
  if (!std::isfinite(best.trapSpeed) || best.trapSpeed < 0.0f) best.trapSpeed = 0.0f;
  return best;
}

bool PersonalBests::Offer(std::string_view carTag, int mapIndex, const Best& run) {
  if (!UsableTime(run.time)) {
    engine::Log::Warning("PersonalBests: a run of " + std::to_string(run.time) + " s is not a time; not kept.");
    return false;
  }
  const std::optional<Best> old = Read(carTag, mapIndex);
  // An equal time keeps the older record: with 61.5 stored, another run of 61.5 returns false and
  // its trap speed is dropped.
  if (old && old->time <= run.time) return false;
  PlayerPrefs::SetFloat(TimeKey(carTag, mapIndex), run.time);
  PlayerPrefs::SetFloat(TrapKey(carTag, mapIndex), std::isfinite(run.trapSpeed) ? run.trapSpeed : 0.0f);
  return true;
}

}  // namespace GameSettings
