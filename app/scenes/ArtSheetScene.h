#pragma once
// "art_sheet": every picture of the game on one sheet in the world, framed by one orthographic
// camera. The six car templates stand in three paints each (so a tint that muddies some colour
// shows at once), the motorbike is assembled from its description, and the pictures of
// assets/art_manifest.json follow in labelled sections, each fitted into a grid cell. A picture
// object is named by its asset path ("Sprites/Wheels/rim_classic"), so tests and tools find it.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace app {

/// A paint the cars are shown in; one line of cars per paint.
struct SheetPaint {
  const char* name;
  engine::Color color;
};

/// The scene's registered name.
inline constexpr const char* kArtSheetScene = "art_sheet";

/// Red, blue and a warm white, top line first.
const std::array<SheetPaint, 3>& ArtSheetPaints();
/// The car templates shown, by tag (assets/Cars/<tag>/Car.json), left to right.
const std::array<std::string_view, 6>& ArtSheetCarTags();
/// The name of the object holding car `tag` in `paint`, e.g. "car hatch red".
std::string ArtSheetCarName(std::string_view tag, std::string_view paint);

/// Registers the scene with the scene manager; calling it again changes nothing.
void RegisterArtSheetScene();

}  // namespace app
