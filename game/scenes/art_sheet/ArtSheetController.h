#pragma once
// The behaviour of "art_sheet" (assets/Scenes/art_sheet.json): every picture of the game on one
// sheet in the world, framed by the scene's camera. The car templates stand in every paint of
// the scene file (so a tint that muddies some colour shows at once), the motorbike is assembled
// from its description, and the pictures of assets/art_manifest.json follow in the scene file's
// labelled sections, each fitted into a grid cell. All of it is made on waking, under this
// object. A picture object is named by its asset path ("Sprites/Wheels/rim_classic"), so tests
// and tools find it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Camera;
}  // namespace engine

namespace scenes {

/// A paint the cars are shown in; one line of cars per paint.
struct SheetPaint {
  std::string name;
  engine::Color color;
};

/// The pictures of one list of the manifest's "pictures".
struct SheetCategory {
  std::string key;
  /// The cell each picture is fitted into, in world units.
  engine::Vector2 cell{1.0f, 1.0f};
  /// Small pictures are enlarged up to this, so they read on the sheet.
  float maxScale = 2.0f;
  /// Dark pictures (tyres, dark buttons) need a lighter cell to be seen.
  bool lightTile = false;
};

/// A titled run of categories. Car and motorbike panels are shown assembled, not listed.
struct SheetSection {
  std::string title;
  std::vector<SheetCategory> categories;
};

struct SheetColors {
  engine::Color cell{0.19f, 0.205f, 0.24f, 1.0f};
  engine::Color lightCell{0.42f, 0.44f, 0.48f, 1.0f};
  engine::Color ground{0.34f, 0.35f, 0.39f, 1.0f};
  engine::Color text{0.86f, 0.88f, 0.92f, 1.0f};
  engine::Color heading{1.0f, 0.48f, 0.1f, 1.0f};
};

class ArtSheetController : public engine::Component {
 public:
  /// Top line first.
  std::vector<SheetPaint> paints;
  /// The car templates shown, by tag (assets/Cars/<tag>/Car.json), left to right.
  std::vector<std::string> cars;
  /// The manifest's pictures, top section first.
  std::vector<SheetSection> sections;
  SheetColors colors;
  /// The camera fitted around the sheet.
  engine::Ref<engine::Camera> camera;

  void Deserialize(const engine::FieldReader& reader) override;

  /// The name of the object holding car `tag` in `paint`, e.g. "car hatch red".
  static std::string CarName(std::string_view tag, std::string_view paint);

 protected:
  void Awake() override;
};

}  // namespace scenes
