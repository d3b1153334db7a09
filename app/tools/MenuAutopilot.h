#pragma once
// The headless runs' stand-in for the player's taps on the way to a scene (the race, by default):
// on the language screen (a first launch) the language the game already speaks, on the main menu
// the button to that scene, on the disconnected screen the way back to the main menu.
// It waits a moment on each screen, as a player looks before tapping, and presses the buttons the
// way a tap does (a button that is hidden or not interactable does nothing).

#include <string>
#include <utility>

namespace engine {
class Engine;
}

namespace tools {

class MenuAutopilot {
 public:
  /// The scene the race button leads to.
  static constexpr const char* kRaceScene = "scene_01";

  /// A pilot on its way to `target`, a scene the main menu has a button to.
  explicit MenuAutopilot(std::string target = kRaceScene) : m_target(std::move(target)) {}
  /// Frames the pilot looks at a new screen before it taps.
  static constexpr int kLookFrames = 15;

  /// One frame of the pilot on `engine`'s active scene, before the frame runs. Empty, or what is
  /// wrong: the flow reached a screen the pilot does not know or found no button to press there.
  std::string Step(engine::Engine& engine);

 private:
  std::string m_target;
  std::string m_scene;  // the active scene when the pilot last looked
  int m_framesOnScene = 0;
};

}  // namespace tools
