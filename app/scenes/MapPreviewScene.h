#pragma once
// "map_preview": a car standing on one map with its scenery, sky and light, framed by the race
// camera, so the maps can be judged before the race exists.

#include <optional>
#include <string>

namespace app {

inline constexpr const char* kMapPreviewScene = "map_preview";

/// Which map the next "map_preview" shows (a name under assets/Maps or an index into the game's
/// maps) and at which hour (a day fraction; none: the map's cycle draws one).
void SetMapPreviewOptions(std::string map, std::optional<float> dayFraction);

/// "HH:MM" as a day fraction 0..1; none when it is not a time of day.
std::optional<float> ParseTimeOfDay(const std::string& text);

/// The folder name under Maps/ of a map given by name or by index into the game's maps; none
/// when there is no such map.
std::optional<std::string> ResolveMapName(const std::string& map);

/// Registers the scene with the scene manager; calling it again changes nothing.
void RegisterMapPreviewScene();

}  // namespace app
