#pragma once
// The headless race's stand-in for the player's taps on the way to the race: on the language
// screen (a first launch) the language the game already speaks, on the main menu the race button.
// It waits a moment on each screen, as a player looks before tapping, and presses the buttons the
// way a tap does (a button that is hidden or not interactable does nothing).

#include <string>

namespace engine {
class Engine;
}

namespace tools {

class MenuAutopilot {
 public:
  /// The scene the race button leads to.
  static constexpr const char* kRaceScene = "scene_01";
  /// Frames the pilot looks at a new screen before it taps.
  static constexpr int kLookFrames = 15;

  /// One frame of the pilot on `engine`'s active scene, before the frame runs. Empty, or what is
  /// wrong: the flow reached a screen the pilot does not know or found no button to press there.
  std::string Step(engine::Engine& engine);

 private:
  std::string m_scene;  // the active scene when the pilot last looked
  int m_framesOnScene = 0;
};

}  // namespace tools
