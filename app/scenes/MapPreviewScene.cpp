/*
 * Builds a scene from a following camera and a controller that is handed a map name and an hour,
 * and turns typed text into those two values. The choice sits in file-level variables that are
 * read when the scene is built, so it must be set first; a later change shows only in the next
 * build. SetMapPreviewOptions stores what it gets unchecked, so callers pass names through
 * ResolveMapName and hours through ParseTimeOfDay beforehand.
 */
#include "scenes/MapPreviewScene.h"

#include <algorithm>
#include <cctype>

#include "cameras/VehicleFollow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "race/MapPreviewController.h"
#include "settings/MainSettings.h"

namespace app {

namespace {

std::string s_map = "desert";
std::optional<float> s_dayFraction;

void BuildPreview(engine::Scene& scene) {
  engine::GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.0f, 2.0f, -10.0f});
  cam->AddComponent<engine::Camera>();
  auto* follow = cam->AddComponent<Cameras::VehicleFollow>();
  // The race camera's framing: the car low in the picture, so the scenery shows above it.
  follow->targetScale = 0.22f;
  follow->targetScale2 = 0.16f;
  follow->center = {0.0f, 2.4f};
  follow->center2 = {3.0f, 2.4f};
  follow->updateType = Cameras::TargetFocus::Updates::AfterFrame;

  auto* controller = scene.CreateGameObject("Map Preview")->AddComponent<MapPreviewController>();
  controller->mapName = s_map;
  // No hour is passed on as -1, which lies outside the 0..1 of a real day fraction.
  controller->dayFraction = s_dayFraction.value_or(-1.0f);
}

}  // namespace

void SetMapPreviewOptions(std::string map, std::optional<float> dayFraction) {
  s_map = std::move(map);
  s_dayFraction = dayFraction;
}

std::optional<float> ParseTimeOfDay(const std::string& text) {
  // Fixing the length and the colon first makes the digit positions below exist and keeps stoi
  // from throwing; "7:30" is refused, "07:30" passes.
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  for (int i : {0, 1, 3, 4})
    if (!std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(i)]))) return std::nullopt;
  const int hours = std::stoi(text.substr(0, 2)), minutes = std::stoi(text.substr(3, 2));
  if (hours > 23 || minutes > 59) return std::nullopt;
  // "18:30" is 1110 of 1440 minutes, about 0.771; "24:00" was refused above, so the result stays
  // below 1.
  return static_cast<float>(hours * 60 + minutes) / (24.0f * 60.0f);
}

std::optional<std::string> ResolveMapName(const std::string& map) {
  std::string name = map;
  if (!map.empty() && std::all_of(map.begin(), map.end(), [](unsigned char c) { return std::isdigit(c); })) {
    // An index names the map by its picture, "UI/Thumbnails/map_<name>".
    const auto& maps = GameSettings::MainSettings::maps();
    // Three digits at most keep stoul from overflowing and throwing.
    if (map.size() > 3 || std::stoul(map) >= maps.size()) return std::nullopt;
    const std::string image = maps[std::stoul(map)].image;
    const std::size_t at = image.rfind("map_");
    if (at == std::string::npos) return std::nullopt;
    // Skips the four characters of "map_", so "UI/Thumbnails/map_desert" gives "desert".
    name = image.substr(at + 4);
  }
  // Holds for names from both routes: without slashes and dots the name stays one folder and
  // cannot lead the path elsewhere.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return std::nullopt;
  if (!engine::Engine::Current().resources().Exists(MapPreviewController::WorldPath(name))) return std::nullopt;
  return name;
}

void RegisterMapPreviewScene() { engine::SceneManager::Register(kMapPreviewScene, BuildPreview); }

}  // namespace app
