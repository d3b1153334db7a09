#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace engine {

/// Lighting of one scene.
struct SceneLighting {
  /// Multiplies every scene sprite (with the directional lights added, limited to 1).
  Color ambientLight = Color::white();
  /// Drawn behind the scene by cameras that clear to the sky: "_Tint" (times "_Color") colours
  /// it, "_MainTex" (optional) is stretched over the screen. Null: the camera's background colour.
  std::shared_ptr<Material> skybox;
};

/// The active scene's lighting in the current engine. Each scene starts with the defaults
/// above, so a dark race does not leave the next scene dark.
class RenderSettings {
 public:
  static SceneLighting& current();
  static Color ambientLight() { return current().ambientLight; }
  static void SetAmbientLight(const Color& c) { current().ambientLight = c; }
  static std::shared_ptr<Material> skybox() { return current().skybox; }
  static void SetSkybox(std::shared_ptr<Material> m) { current().skybox = std::move(m); }
};

}  // namespace engine
