#pragma once
// The button that offers the rewarded video: each frame it asks for a new video when none is
// loading or loaded, and shows its button exactly while a video is loaded. Adverts are opt-in:
// one is shown only when the player taps this button.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace GameAudio {

class VideoRewardButton : public engine::Component {
 public:
  /// The button's object, shown only while a video is loaded; a Button on it is wired to
  /// LoadVideoReward on waking.
  engine::Ref<engine::GameObject> videoRewardButton;

  /// Bound to the button: shows the loaded video, when there is one.
  void LoadVideoReward();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace GameAudio
