#pragma once
// Every scene change after the boot goes through here: the target is remembered, the small
// "scene_loader" scene shows, and its SceneLoader loads the target in the background, which takes
// over the moment it is ready. A target that is not a scene of the game yet opens the placeholder
// scene instead, so a button to an unbuilt screen never leaves the player on a black screen.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace GameUI {

class UICircleProgress;

class SceneLoader : public engine::Component {
 public:
  static constexpr const char* kLoaderScene = "scene_loader";
  static constexpr const char* kPlaceholderScene = "placeholder";

  /// The scene the loader scene loads next.
  static inline std::string sceneName;

  /// Remembers `name` and switches to the loader scene (at the end of the frame when called in one).
  static void LoadScene(const std::string& name);

  /// Optional: shows the background load's progress.
  engine::Ref<UICircleProgress> progressRing;

  /// The background load started on the first frame; none before.
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return m_operation; }

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::AsyncOperation> m_operation;
};

}  // namespace GameUI
