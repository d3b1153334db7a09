#include "script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "script/ScreenQuery.h"

namespace app {

namespace {

// The script's finger: one touch, kept apart from the mouse's finger.
constexpr std::int64_t kFinger = 1;

int FramesOf(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds / ScriptPlayer::kFrame))); }

engine::InputSystem* Input(engine::Engine& engine) { return engine.FindService<engine::InputSystem>(); }

}  // namespace

ScriptPlayer::ScriptPlayer(const Script& script, std::filesystem::path shotsDir, std::string scriptName, std::ostream& err)
    : m_shotsDir(std::move(shotsDir)), m_scriptName(std::move(scriptName)), m_err(err) {
  // The scene's first frame (starts, first layout) comes before the first line, as a player sees it.
  m_actions.push_back({});
  for (const ScriptCommand& c : script.commands) Expand(c);
}

void ScriptPlayer::Expand(const ScriptCommand& c) {
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) m_actions.push_back({&c, nullptr});
  };
  auto down = [this](engine::Vector2 at) {
    return [this, at](engine::Engine& e) {
      m_pointer = at;
      Input(e)->InjectTouchDown(kFinger, at);
      return std::string();
    };
  };
  auto move = [this](engine::Vector2 at) {
    return [this, at](engine::Engine& e) {
      m_pointer = at;
      Input(e)->InjectTouchMove(kFinger, at);
      return std::string();
    };
  };
  auto up = [this](engine::Engine& e) {
    Input(e)->InjectTouchUp(kFinger, m_pointer);
    return std::string();
  };
  switch (c.op) {
    case ScriptOp::Wait: frames(FramesOf(c.seconds)); break;
    case ScriptOp::Tap:
      m_actions.push_back({&c, down(c.from)});
      m_actions.push_back({&c, up});
      break;
    case ScriptOp::Press: m_actions.push_back({&c, down(c.from)}); break;
    case ScriptOp::Move: m_actions.push_back({&c, move(c.from)}); break;
    case ScriptOp::Release: m_actions.push_back({&c, up}); break;
    case ScriptOp::Drag: {
      m_actions.push_back({&c, down(c.from)});
      const int steps = std::max(1, FramesOf(c.seconds));
      for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        m_actions.push_back({&c, move(c.from + (c.to - c.from) * t)});
      }
      m_actions.push_back({&c, up});
      break;
    }
    case ScriptOp::Key:
      m_actions.push_back({&c, [key = c.key](engine::Engine& e) {
                             Input(e)->InjectKeyDown(key);
                             return std::string();
                           }});
      m_actions.push_back({&c, [key = c.key](engine::Engine& e) {
                             Input(e)->InjectKeyUp(key);
                             return std::string();
                           }});
      break;
    case ScriptOp::TapText:
      m_actions.push_back({&c, [this, &c](engine::Engine& e) {
                             TapTarget target = FindTapTarget(c.text);
                             if (!target.problem.empty()) return target.problem;
                             m_pointer = target.centre;
                             Input(e)->InjectTouchDown(kFinger, target.centre);
                             return std::string();
                           }});
      m_actions.push_back({&c, up});
      break;
    case ScriptOp::Shot:
      m_actions.push_back({&c,
                           [this, &c](engine::Engine& e) {
                             auto* render = e.FindService<engine::RenderSystem>();
                             if (!render) return std::string("there is no renderer to take a shot with");
                             render->RenderFrame();  // offscreen the frames are not drawn otherwise
                             const auto file = m_shotsDir / (c.text + ".png");
                             if (!render->SaveScreenshot(file.string())) return "the shot " + file.string() + " could not be written";
                             return std::string();
                           },
                           false});
      break;
    case ScriptOp::ExpectScene:
      m_actions.push_back({&c,
                           [&c](engine::Engine& e) {
                             const std::string& now = e.scenes().activeSceneName();
                             return now == c.text ? std::string() : "the scene is \"" + now + "\"";
                           },
                           false});
      break;
    case ScriptOp::ExpectText:
      m_actions.push_back({&c,
                           [&c](engine::Engine&) {
                             std::vector<std::string> texts = VisibleTexts();
                             for (const std::string& t : texts)
                               if (t.find(c.text) != std::string::npos) return std::string();
                             std::string seen = "the visible texts are";
                             for (const std::string& t : texts) seen += " \"" + t + "\"";
                             return texts.empty() ? std::string("no text is visible") : seen;
                           },
                           false});
      break;
    case ScriptOp::Quit: m_actions.push_back({&c, nullptr, false, true}); break;
  }
}

void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& instead) {
  m_err << m_scriptName << ":" << c.line << ": " << c.source << ": failed: " << instead << "\n";
  m_verdict = 1;
  m_done = true;
}

bool ScriptPlayer::Step(engine::Engine& engine) {
  while (!m_done && !m_actions.empty()) {
    Action action = std::move(m_actions.front());
    m_actions.pop_front();
    if (action.quits) {
      m_done = true;
      break;
    }
    if (action.now) {
      if (std::string problem = action.now(engine); !problem.empty()) {
        Fail(*action.command, problem);
        break;
      }
    }
    if (action.runsFrame) {
      engine.Frame(kFrame);
      if (engine.quitRequested()) m_done = true;
      return !m_done;
    }
  }
  m_done = true;
  return false;
}

}  // namespace app
