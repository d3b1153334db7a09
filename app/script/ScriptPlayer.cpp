/*
 * Plays a script as a queue of small actions. The constructor expands every command into actions
 * up front, touching no engine; Step later works on the front action, injecting input or checking
 * the UI, and returns after one engine frame. Actions without frames are used up on the way to the
 * next one that has some. The queue, the frame count of its front action and the finger's position
 * are the shared state, and the count must go back to 0 whenever an action is popped. The first
 * failure ends the script.
 */
#include "script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "script/ScreenQuery.h"

namespace app {

namespace {

// The script's finger: one touch, kept apart from the mouse's finger.
constexpr std::int64_t kFinger = 1;

// Rounds to the nearest frame: 0.5 s gives 30, 0.005 s gives 0, and negative times also give 0.
int FramesOf(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds / ScriptPlayer::kFrame))); }

engine::InputSystem* Input(engine::Engine& engine) { return engine.FindService<engine::InputSystem>(); }

// Empty when the scene named `name` is the active one, else what is there instead.
std::string SceneIs(engine::Engine& e, const std::string& name) {
  const std::string& now = e.scenes().activeSceneName();
  return now == name ? std::string() : "the scene is \"" + now + "\"";
}

// Empty when a visible text contains `text`, else what is visible instead.
std::string TextShown(const std::string& text) {
  std::vector<std::string> texts = VisibleTexts();
  for (const std::string& t : texts)
    if (t.find(text) != std::string::npos) return std::string();
  std::string seen = "the visible texts are";
  for (const std::string& t : texts) seen += " \"" + t + "\"";
  return texts.empty() ? std::string("no text is visible") : seen;
}

}  // namespace

ScriptPlayer::ScriptPlayer(const Script& script, std::filesystem::path shotsDir, std::string scriptName, std::ostream& out,
                           std::ostream& err)
    : m_shotsDir(std::move(shotsDir)), m_scriptName(std::move(scriptName)), m_out(out), m_err(err) {
  // The scene's first frame (starts, first layout) comes before the first line, as a player sees it.
  m_actions.push_back({nullptr, nullptr, 1, false, nullptr});
  // The actions keep the address of `c`, so the loop must bind a reference to the script's own
  // element; a copy would dangle.
  for (const ScriptCommand& c : script.commands) Expand(c);
}

// Queues the actions of one command. The closures hold `this` and `&c` and run much later, so the
// player must stay at the address where it was built and the script must stay alive.
void ScriptPlayer::Expand(const ScriptCommand& c) {
  using Now = std::function<std::string(engine::Engine&, int)>;
  // One frame by default, so that two inputs in a row, such as down and up, land in separate
  // frames of the game.
  auto add = [&](Now now, int frames = 1) { m_actions.push_back({&c, std::move(now), frames, false, nullptr}); };
  // With 0 frames a check costs no game time: it sees the state the last frame left, and the next
  // action follows within the same Step.
  auto check = [&](std::function<std::string(engine::Engine&)> test) {
    add([test = std::move(test)](engine::Engine& e, int) { return test(e); }, 0);
  };
  auto down = [this](engine::Vector2 at) {
    return [this, at](engine::Engine& e, int) {
      m_pointer = at;
      Input(e)->InjectTouchDown(kFinger, at);
      return std::string();
    };
  };
  auto move = [this](engine::Vector2 at) {
    return [this, at](engine::Engine& e, int) {
      m_pointer = at;
      Input(e)->InjectTouchMove(kFinger, at);
      return std::string();
    };
  };
  // Reads `m_pointer` when it runs, not when it is queued, so the finger lifts wherever the last
  // down or move left it.
  auto up = [this](engine::Engine& e, int) {
    Input(e)->InjectTouchUp(kFinger, m_pointer);
    return std::string();
  };
  auto keyDown = [](engine::KeyCode key) {
    return [key](engine::Engine& e, int) {
      Input(e)->InjectKeyDown(key);
      return std::string();
    };
  };
  auto keyUp = [](engine::KeyCode key) {
    return [key](engine::Engine& e, int) {
      Input(e)->InjectKeyUp(key);
      return std::string();
    };
  };
  switch (c.op) {
    case ScriptOp::Wait: add(nullptr, FramesOf(c.seconds)); break;
    case ScriptOp::Tap:
      add(down(c.from));
      add(up);
      break;
    case ScriptOp::Press: add(down(c.from)); break;
    case ScriptOp::Move: add(move(c.from)); break;
    case ScriptOp::Release: add(up); break;
    case ScriptOp::Drag: {
      add(down(c.from));
      // At least one step, which avoids dividing by zero below and still brings the finger to
      // `c.to`.
      const int steps = std::max(1, FramesOf(c.seconds));
      add(
          [this, &c, steps](engine::Engine& e, int frame) {
            // `frame` counts from 0, so a drag of 0.1 s has 6 steps with t going from 1/6 to 6/6,
            // ending exactly on `c.to`. With the down and the up it takes 8 frames.
            const float t = float(frame + 1) / float(steps);
            m_pointer = c.from + (c.to - c.from) * t;
            Input(e)->InjectTouchMove(kFinger, m_pointer);
            return std::string();
          },
          steps);
      add(up);
      break;
    }
    case ScriptOp::Key:
      add(keyDown(c.key));
      add(keyUp(c.key));
      break;
    case ScriptOp::KeyDown: add(keyDown(c.key)); break;
    case ScriptOp::KeyUp: add(keyUp(c.key)); break;
    case ScriptOp::TapText:
      // The text is looked up when the line is reached, since the UI may differ by then. If that
      // fails no touch goes down, and the queued `up` does not run either.
      add([this, &c](engine::Engine& e, int) {
        TapTarget target = FindTapTarget(c.text);
        if (!target.problem.empty()) return target.problem;
        m_pointer = target.centre;
        Input(e)->InjectTouchDown(kFinger, target.centre);
        return std::string();
      });
      add(up);
      break;
    case ScriptOp::Shot:
      check([this, &c](engine::Engine& e) {
        auto* render = e.FindService<engine::RenderSystem>();
        if (!render) return std::string("there is no renderer to take a shot with");
        render->RenderFrame();  // offscreen the frames are not drawn otherwise
        const auto file = m_shotsDir / (c.text + ".png");
        if (!render->SaveScreenshot(file.string())) return "the shot " + file.string() + " could not be written";
        return std::string();
      });
      break;
    case ScriptOp::ExpectScene: check([&c](engine::Engine& e) { return SceneIs(e, c.text); }); break;
    case ScriptOp::ExpectText: check([&c](engine::Engine&) { return TextShown(c.text); }); break;
    case ScriptOp::WaitScene:
      // Here `frames` is a time limit, not a length: a scene that is already active ends this
      // action without a frame.
      m_actions.push_back({&c, nullptr, FramesOf(c.seconds), false, [&c](engine::Engine& e) { return SceneIs(e, c.text); }});
      add(nullptr);  // the scene's first frame (starts, first layout), as a player sees it
      break;
    case ScriptOp::WaitText:
      m_actions.push_back({&c, nullptr, FramesOf(c.seconds), false, [&c](engine::Engine&) { return TextShown(c.text); }});
      break;
    case ScriptOp::PrintTexts:
      check([this, &c](engine::Engine&) {
        // Invalid UTF-8 is replaced, as dump would otherwise throw; the indent of -1 keeps the
        // array on one line, and endl flushes it at once.
        m_out << "texts " << m_scriptName << ":" << c.line << " " << nlohmann::json(VisibleTexts()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        return std::string();
      });
      break;
    // Step stops at this action without popping it, so later commands stay unplayed and the
    // verdict stays as it was.
    case ScriptOp::Quit: m_actions.push_back({&c, nullptr, 0, true, nullptr}); break;
  }
}

// Leaves the failed action at the front of the queue, so current() still names its line.
void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& instead) {
  m_err << m_scriptName << ":" << c.line << ": " << c.source << ": failed: " << instead << "\n";
  m_verdict = 1;
  m_done = true;
}

// Runs at most one engine frame per call. After the script's last frame it still returns true; the
// next call finds the queue empty and returns false, and only then does ended() hold.
bool ScriptPlayer::Step(engine::Engine& engine) {
  while (!m_done && !m_actions.empty()) {
    Action& action = m_actions.front();
    if (action.quits) break;
    if (action.until) {
      std::string notYet = action.until(engine);
      if (notYet.empty()) {
        // `action` refers to the element removed here and must not be used afterwards.
        m_actions.pop_front();
        m_frameOfAction = 0;
        continue;
      }
      // The condition was asked just above, so a limit of 60 frames gives 61 looks, the last one
      // after frame 60. A limit of 0 gives a single look.
      if (m_frameOfAction >= action.frames) {
        std::ostringstream within;
        within << "not within " << action.command->seconds << " s: " << notYet;
        Fail(*action.command, within.str());
        break;
      }
    }
    if (action.now) {
      if (std::string problem = action.now(engine, m_frameOfAction); !problem.empty()) {
        Fail(*action.command, problem);
        break;
      }
    }
    if (m_frameOfAction < action.frames) {
      engine.Frame(kFrame);
      // A wait that has not held yet looks once more after its last frame.
      if (++m_frameOfAction >= action.frames && !action.until) {
        m_actions.pop_front();
        m_frameOfAction = 0;
      }
      if (engine.quitRequested()) {
        // Like a player leaving: the script ends there, passed unless a check failed before.
        if (!m_actions.empty() && m_actions.front().command) {
          const ScriptCommand& at = *m_actions.front().command;
          m_err << m_scriptName << ":" << at.line << ": " << at.source << ": the game quit here; the rest did not run\n";
        }
        break;
      }
      return true;
    }
    // Reached by actions with 0 frames, whose `now` has just run once.
    m_actions.pop_front();
    m_frameOfAction = 0;
  }
  m_done = true;
  return false;
}

}  // namespace app
