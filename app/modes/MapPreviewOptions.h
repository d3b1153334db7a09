#pragma once
// The command line's choice for the scenes that show a car on a map ("map_preview",
// "effects_preview"): which map, at which hour.

#include <optional>
#include <string>

namespace app {

inline constexpr const char* kMapPreviewScene = "map_preview";
/// Its own map unless --map names one.
inline constexpr const char* kEffectsPreviewScene = "effects_preview";

/// "HH:MM" as a day fraction 0..1; none when it is not a time of day.
std::optional<float> ParseTimeOfDay(const std::string& text);

/// The folder name under Maps/ of a map given by name or by index into the game's maps; none
/// when there is no such map. Needs a current engine (the maps are resources).
std::optional<std::string> ResolveMapName(const std::string& map);

}  // namespace app
