#pragma once
// A script of a player's taps, drags and keys with checks of what the screen shows, one command a
// line ("tap 640 360", "expect-text Clicks: 1"). Parsing is pure and checks every line before
// anything runs, so a typo never stops a script half-way.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace app {

enum class ScriptOp {
  Wait, Tap, Press, Move, Release, Drag, Key, KeyDown, KeyUp, TapText, Shot, ExpectScene, ExpectText,
  WaitScene, WaitText,  // "wait-scene 20 scene_01": up to the seconds for what another phone's pace decides
  PrintTexts,           // the visible texts, one JSON line on the output, for whoever runs the script
  Quit
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  int line = 0;            // 1-based line of the file
  std::string source;      // the line as written, for messages
  engine::Vector2 from;    // screen pixels, y down (tap, press, move, drag's start)
  engine::Vector2 to;      // drag's end
  float seconds = 0.0f;    // wait, drag, and the most wait-scene and wait-text wait
  engine::KeyCode key = engine::KeyCode::None;
  std::string text;        // tap-text, shot, expect-scene, expect-text, wait-scene, wait-text
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: problem" for the first bad line; empty when every line is good
};

/// The longest a wait or drag may last, in seconds of game time: a typo must not run for days.
inline constexpr float kMaxScriptSeconds = 3600.0f;

/// Parses a whole script; `#` starts a comment line, blank lines are skipped. Positions must lie
/// on a screen of `width` x `height` pixels.
Script ParseScript(std::string_view text, int width, int height);

/// The key a script names ("Escape", "Space", "A", "7", "F1", "Left"...), None when unknown.
engine::KeyCode KeyByName(std::string_view name);

}  // namespace app
