#pragma once
// Plays a parsed script on a running engine, one frame of 1/60 s at a time, through the input
// system's injection (the same path as a real touch) and checks what the UI shows. Drivers call
// Step until it returns false: offscreen as fast as the machine goes, or paced in a window.

#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "script/Script.h"

namespace engine {
class Engine;
}

namespace app {

class ScriptPlayer {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// `script` must outlive the player. `shotsDir` receives the shots' PNGs (the script's `shot` lines need one); `print-texts`
  /// lines go to `out`; failures are told on `err` naming `scriptName` and the line.
  ScriptPlayer(const Script& script, std::filesystem::path shotsDir, std::string scriptName, std::ostream& out,
               std::ostream& err);

  /// Runs the script's work for the next frame, that frame included; false once the script has
  /// ended (all done, `quit`, or a failed expectation).
  bool Step(engine::Engine& engine);
  /// 0 when every expectation held, 1 when one failed.
  int verdict() const { return m_verdict; }
  /// Whether the script has ended (Step returned false); a window closed before then cut it short.
  bool ended() const { return m_done; }
  /// The line the script stands at, for a message when it is cut short; none before the first.
  const ScriptCommand* current() const { return m_actions.empty() ? nullptr : m_actions.front().command; }

 private:
  // A step of a command: `now` (input, checks) runs before each of its `frames` frames, or once
  // when it has none. A long wait is one action, so a script's length costs no memory. An action
  // with `until` ends as soon as it holds (empty result), and fails with its last answer when it
  // has not held by the end of its frames.
  struct Action {
    const ScriptCommand* command = nullptr;
    std::function<std::string(engine::Engine&, int frame)> now;  // empty result, or what was wrong
    int frames = 1;
    bool quits = false;
    std::function<std::string(engine::Engine&)> until;
  };
  void Expand(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& instead);

  std::filesystem::path m_shotsDir;
  std::string m_scriptName;
  std::ostream& m_out;
  std::ostream& m_err;
  std::deque<Action> m_actions;
  int m_frameOfAction = 0;  // frames the front action has run
  engine::Vector2 m_pointer;  // where the script's finger is, for release and tap-text
  bool m_done = false;
  int m_verdict = 0;
};

}  // namespace app
