/*
 * Turns the text of a map choice and of an hour into checked values, giving nullopt for whatever
 * does not fit.
 */
#include "modes/MapPreviewOptions.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "race/MapPreviewController.h"
#include "settings/MainSettings.h"

namespace app {

std::optional<float> ParseTimeOfDay(const std::string& text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  for (int i : {0, 1, 3, 4})
    if (!std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(i)]))) return std::nullopt;
  const int hours = std::stoi(text.substr(0, 2)), minutes = std::stoi(text.substr(3, 2));
  if (hours > 23 || minutes > 59) return std::nullopt;
  // "06:30" is 390 of 1440 minutes, about 0.271; the latest, "23:59", stays just below 1.
  return static_cast<float>(hours * 60 + minutes) / (24.0f * 60.0f);
}

std::optional<std::string> ResolveMapName(const std::string& map) {
  std::string name = map;
  // A name made of digits alone is taken as an index, never as a folder name.
  if (!map.empty() && std::all_of(map.begin(), map.end(), [](unsigned char c) { return std::isdigit(c); })) {
    // An index names the map by its picture, "UI/Thumbnails/map_<name>".
    const auto& maps = GameSettings::MainSettings::maps();
    // The length test comes first, so std::stoul sees at most three digits and cannot throw for
    // overflow.
    if (map.size() > 3 || std::stoul(map) >= maps.size()) return std::nullopt;
    const std::string image = maps[std::stoul(map)].image;
    const std::size_t at = image.rfind("map_");
    if (at == std::string::npos) return std::nullopt;
    name = image.substr(at + 4);
  }
  // Without separators or dots the name stays a single folder and cannot lead elsewhere in the
  // path.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return std::nullopt;
  if (!engine::Engine::Current().resources().Exists(MapPreviewController::WorldPath(name))) return std::nullopt;
  return name;
}

}  // namespace app
