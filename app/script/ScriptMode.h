#pragma once
// `dragrace --script FILE`: the game played from a script, offscreen as fast as the machine goes
// (frames drawn only for the shots) or, with --window, in a real window at real time; without a
// display a --window run plays offscreen.

#include <filesystem>
#include <ostream>
#include <string>

#include "modes/LanOptions.h"

namespace app {

struct ScriptRun {
  std::filesystem::path scriptFile;
  std::filesystem::path shotsDir;  // where `shot` lines write; needed only when the script has one
  std::string scene;               // the scene the script starts in
  int width = 1280;                // the screen, in pixels
  int height = 720;
  bool window = false;
  std::filesystem::path dataDir;   // the run's data folder; empty keeps the preferences in memory
  LanOptions lan;                  // where the window's multiplayer lobby meets the other phone
};

/// The script's verdict: 0 when it played to the end with every expectation met, 1 when one
/// failed (or the window could not be opened), 2 when the script or its options are bad (nothing ran).
int RunScript(const ScriptRun& run, std::ostream& out, std::ostream& err);

}  // namespace app
