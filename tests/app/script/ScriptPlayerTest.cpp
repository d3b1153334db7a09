// The script player feeds its taps, drags and keys through the input system as real touches, one
// frame of 1/60 s at a time, and a failed check ends the script with verdict 1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/ScriptPlayer.h"

namespace {

// What the game saw of the first touch and of the Space key, frame by frame.
struct Seen {
  int frame;
  engine::TouchPhase phase;
  engine::Vector2 position;
};

class InputRecorder : public engine::Component {
 public:
  std::vector<Seen>* touches = nullptr;
  std::vector<int>* spaceDown = nullptr;
  std::vector<int>* spaceHeld = nullptr;
  void Update() override {
    auto* input = engine::InputSystem::Current();
    if (input->touchCount() > 0) {
      const engine::Touch t = input->GetTouch(0);
      touches->push_back({engine::Time::frameCount(), t.phase, t.position});
    }
    if (input->GetKeyDown(engine::KeyCode::Space)) spaceDown->push_back(engine::Time::frameCount());
    if (input->GetKey(engine::KeyCode::Space)) spaceHeld->push_back(engine::Time::frameCount());
  }
};

// Shows `text` on its label from frame `at` on, as a screen that fills in when the other phone answers.
class LateText : public engine::Component {
 public:
  engine::Text* label = nullptr;
  int at = 0;
  std::string text;
  void Update() override {
    if (engine::Time::frameCount() >= at) label->SetText(text);
  }
};

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.ui = true;
    engine::SetUpEngine(engine, std::move(setup));
    auto* recorder = engine::GameObject::Create("recorder")->AddComponent<InputRecorder>();
    recorder->touches = &touches;
    recorder->spaceDown = &spaceDown;
    recorder->spaceHeld = &spaceHeld;
  }

  int Play(const std::string& text) {
    script = app::ParseScript(text, 1280, 720);
    EXPECT_TRUE(script.error.empty()) << script.error;
    app::ScriptPlayer player(script, {}, "test.txt", out, err);
    while (player.Step(engine)) {
    }
    return player.verdict();
  }

  engine::Engine engine;
  app::Script script;
  std::ostringstream out, err;
  std::vector<Seen> touches;
  std::vector<int> spaceDown;
  std::vector<int> spaceHeld;
};

TEST_F(ScriptPlayerTest, PressMoveAndReleaseArriveAsOneTouch) {
  ASSERT_EQ(Play("press 10 20\nmove 30 40\nrelease\n"), 0) << err.str();
  ASSERT_EQ(touches.size(), 3u);
  const Seen expected[] = {{2, engine::TouchPhase::Began, {10, 20}},
                           {3, engine::TouchPhase::Moved, {30, 40}},
                           {4, engine::TouchPhase::Ended, {30, 40}}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(touches[i].frame, expected[i].frame) << i;
    EXPECT_EQ(touches[i].phase, expected[i].phase) << i;
    EXPECT_FLOAT_EQ(touches[i].position.x, expected[i].position.x) << i;
    EXPECT_FLOAT_EQ(touches[i].position.y, expected[i].position.y) << i;
  }
}

TEST_F(ScriptPlayerTest, ADragMovesEvenlyOverItsSecondsAndWaitsTakeTheirFrames) {
  ASSERT_EQ(Play("drag 0 100 60 100 0.5\nwait 1\nkey space\n"), 0) << err.str();
  // Down, 30 moves of 2 pixels, up: 32 frames after the scene's first.
  ASSERT_EQ(touches.size(), 32u);
  EXPECT_EQ(touches.front().phase, engine::TouchPhase::Began);
  for (std::size_t i = 1; i + 1 < touches.size(); ++i)
    EXPECT_FLOAT_EQ(touches[i].position.x, 2.0f * float(i)) << i;
  EXPECT_EQ(touches.back().phase, engine::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(touches.back().position.x, 60.0f);
  // The key goes down after the 60 frames of the wait.
  EXPECT_EQ(spaceDown, (std::vector<int>{touches.back().frame + 61}));
}

// A tapped key is down for one frame; a key-down holds it through the frames until its key-up.
TEST_F(ScriptPlayerTest, AKeyIsHeldFromKeyDownToKeyUp) {
  ASSERT_EQ(Play("key space\nwait 0.05\nkey-down space\nwait 0.05\nkey-up space\nwait 0.05\n"), 0) << err.str();
  ASSERT_EQ(spaceDown.size(), 2u);
  const int tapped = spaceDown[0], held = spaceDown[1];
  std::vector<int> expected{tapped};
  for (int f = held; f < held + 4; ++f) expected.push_back(f);  // its own frame and the wait's three
  EXPECT_EQ(spaceHeld, expected);
}

TEST_F(ScriptPlayerTest, AFailedCheckStopsTheScriptNamingItsLine) {
  EXPECT_EQ(Play("wait 0.1\nexpect-scene elsewhere\npress 5 5\n"), 1);
  EXPECT_NE(err.str().find("test.txt:2: expect-scene elsewhere: failed: the scene is"), std::string::npos) << err.str();
  EXPECT_TRUE(touches.empty());  // nothing after the failed line ran
}

// A wait for a text ends on the frame it shows, not at the end of its seconds; one that never
// shows fails naming what was there; print-texts writes what is shown as one line.
TEST_F(ScriptPlayerTest, AWaitForATextEndsWhenItShowsAndFailsWhenItNeverDoes) {
  engine::GameObject* ui = engine::GameObject::Create("UI");
  ui->AddComponent<engine::Canvas>();
  auto* label = engine::RectTransform::Create("Label", &ui->transform())->gameObject().AddComponent<engine::Text>();
  auto* late = ui->AddComponent<LateText>();
  late->label = label;
  late->at = 20;
  late->text = "Race \"won\"";

  ASSERT_EQ(Play("wait-text 5 won\nkey space\nprint-texts\n"), 0) << err.str();
  ASSERT_EQ(spaceDown.size(), 1u);
  EXPECT_LE(spaceDown[0], late->at + 2) << "the wait went on after its text showed";
  EXPECT_EQ(out.str(), "texts test.txt:3 [\"Race \\\"won\\\"\"]\n");

  EXPECT_EQ(Play("wait-text 0.25 lost\nkey space\n"), 1);
  EXPECT_NE(err.str().find("test.txt:1: wait-text 0.25 lost: failed: not within 0.25 s: the visible texts are \"Race"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(spaceDown.size(), 1u) << "nothing after the failed wait ran";
}

}  // namespace
