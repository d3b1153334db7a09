#pragma once
// The behaviour of "art_sheet" (assets/Scenes/art_sheet.json): every picture of the game on one
// sheet in the world, framed by the scene's camera. The car templates stand in every paint of
// the scene file (so a tint that muddies some colour shows at once), the motorbike is assembled
// from its description, and the pictures of assets/art_manifest.json follow in labelled sections,
// each fitted into a grid cell. All of it is made on waking, under this object. A picture
// object is named by its asset path ("Sprites/Wheels/rim_classic"), so tests and tools find it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}  // namespace engine

namespace scenes {

/// A paint the cars are shown in; one line of cars per paint.
struct SheetPaint {
  std::string name;
  engine::Color color;
};

class ArtSheetController : public engine::Component {
 public:
  /// Top line first.
  std::vector<SheetPaint> paints;
  /// The car templates shown, by tag (assets/Cars/<tag>/Car.json), left to right.
  std::vector<std::string> cars;
  /// The camera fitted around the sheet.
  engine::Ref<engine::Camera> camera;

  void Deserialize(const engine::FieldReader& reader) override;

  /// The name of the object holding car `tag` in `paint`, e.g. "car hatch red".
  static std::string CarName(std::string_view tag, std::string_view paint);

 protected:
  void Awake() override;
};

}  // namespace scenes
