// The script parser reads every command with its numbers and text, and refuses a bad line naming
// its number and problem, before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "script/Script.h"

namespace {

using app::ParseScript;
using app::ScriptOp;

// Each line is parsed in a script of its own and all fields of the command are compared, so a
// command that fills a field it does not use fails too: those are expected to be 0 or empty.
TEST(ScriptParser, ReadsEveryCommand) {
  struct Case {
    const char* line;
    ScriptOp op;
    float x1, y1, x2, y2, seconds;
    const char* text;
  };
  // Two rows sit on an edge: 1279 719 is the last pixel of a 1280x720 screen, and the padded
  // tap-text shows that spaces around the text are dropped while the one inside it stays.
  const Case cases[] = {
      {"wait 1.5", ScriptOp::Wait, 0, 0, 0, 0, 1.5f, ""},
      {"tap 10 20", ScriptOp::Tap, 10, 20, 0, 0, 0, ""},
      {"press 1279 719", ScriptOp::Press, 1279, 719, 0, 0, 0, ""},
      {"move 3.5 4", ScriptOp::Move, 3.5f, 4, 0, 0, 0, ""},
      {"release", ScriptOp::Release, 0, 0, 0, 0, 0, ""},
      {"drag 1 2 300 400 0.25", ScriptOp::Drag, 1, 2, 300, 400, 0.25f, ""},
      {"  tap-text   Press me  ", ScriptOp::TapText, 0, 0, 0, 0, 0, "Press me"},
      {"shot after_tap", ScriptOp::Shot, 0, 0, 0, 0, 0, "after_tap"},
      {"expect-scene ui_demo", ScriptOp::ExpectScene, 0, 0, 0, 0, 0, "ui_demo"},
      {"expect-text Clicks: 1", ScriptOp::ExpectText, 0, 0, 0, 0, 0, "Clicks: 1"},
      {"key-down Up", ScriptOp::KeyDown, 0, 0, 0, 0, 0, "Up"},
      {"key-up Up", ScriptOp::KeyUp, 0, 0, 0, 0, 0, "Up"},
      {"wait-scene 20 scene_01", ScriptOp::WaitScene, 0, 0, 0, 0, 20, "scene_01"},
      {"wait-text 2.5  Place your bet", ScriptOp::WaitText, 0, 0, 0, 0, 2.5f, "Place your bet"},
      {"print-texts", ScriptOp::PrintTexts, 0, 0, 0, 0, 0, ""},
      {"quit", ScriptOp::Quit, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // The comment and the blank line give no command but still count as lines, which is why one
    // command is expected and its line is 3.
    const app::Script s = ParseScript(std::string("# comment\n\n") + c.line + "\n", 1280, 720);
    ASSERT_TRUE(s.error.empty()) << c.line << ": " << s.error;
    ASSERT_EQ(s.commands.size(), 1u) << c.line;
    const app::ScriptCommand& cmd = s.commands[0];
    EXPECT_EQ(cmd.op, c.op) << c.line;
    EXPECT_EQ(cmd.line, 3) << c.line;
    EXPECT_FLOAT_EQ(cmd.from.x, c.x1) << c.line;
    EXPECT_FLOAT_EQ(cmd.from.y, c.y1) << c.line;
    EXPECT_FLOAT_EQ(cmd.to.x, c.x2) << c.line;
    EXPECT_FLOAT_EQ(cmd.to.y, c.y2) << c.line;
    EXPECT_FLOAT_EQ(cmd.seconds, c.seconds) << c.line;
    EXPECT_EQ(cmd.text, c.text) << c.line;
  }
}

// Names match in either case, a digit gives the key of the number row, and an unknown name gives
// None instead of an error. F13 and F1x check that the number after the F is read whole and has an
// upper limit.
TEST(ScriptParser, ReadsKeysByName) {
  struct Case {
    const char* name;
    engine::KeyCode key;
  };
  for (Case c : {Case{"Escape", engine::KeyCode::Escape}, Case{"space", engine::KeyCode::Space},
                 Case{"Left", engine::KeyCode::LeftArrow}, Case{"q", engine::KeyCode::Q}, Case{"Z", engine::KeyCode::Z},
                 Case{"7", engine::KeyCode::Alpha7}, Case{"F12", engine::KeyCode::F12}, Case{"F13", engine::KeyCode::None},
                 Case{"F1x", engine::KeyCode::None}, Case{"Hyper", engine::KeyCode::None}}) {
    EXPECT_EQ(app::KeyByName(c.name), c.key) << c.name;
  }
}

// A single bad line refuses the whole script: the commands come back empty, even though the lines
// before and after it are good.
TEST(ScriptParser, RefusesABadLineNamingItsNumber) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Some rows are refused for a less obvious reason: 1280 is one past the last column, 1279; 1e9
  // is a readable number but out of range; nan is refused as a number, since a range comparison
  // with it is always false; and print-texts takes no arguments, so an extra word is reported as a
  // bad number.
  const Case cases[] = {
      {"jump 1 2", "unknown command \"jump\""},
      {"tap 10", "tap takes 2 numbers, not 1"},
      {"tap 10 20 30", "tap takes 2 numbers, not 3"},
      {"tap 10 twenty", "\"twenty\" is not a number"},
      {"tap 10 20abc", "\"20abc\" is not a number"},
      {"tap 1280 10", "off the 1280x720 screen"},
      {"tap -1 10", "off the 1280x720 screen"},
      {"drag 1 1 2 2", "drag takes 5 numbers, not 4"},
      {"drag 1 1 2 900 1", "off the 1280x720 screen"},
      {"wait -1", "the seconds must lie in"},
      {"wait 1e9", "the seconds must lie in"},
      {"wait nan", "is not a number"},
      {"key", "key needs a text"},
      {"key Hyper", "there is no key \"Hyper\""},
      {"key-down Hyper", "there is no key \"Hyper\""},
      {"key-up", "key-up needs a text"},
      {"tap-text", "tap-text needs a text"},
      {"shot ../escape", "without folders"},
      {"expect-text", "expect-text needs a text"},
      {"wait-scene scene_01", "wait-scene takes the seconds, then a text"},
      {"wait-text 5", "wait-text takes the seconds, then a text"},
      {"wait-text soon Hello", "\"soon\" is not a number"},
      {"wait-scene -1 boot", "the seconds must lie in"},
      {"print-texts all", "\"all\" is not a number"},
  };
  for (const Case& c : cases) {
    const app::Script s = ParseScript(std::string("wait 1\n") + c.line + "\nquit\n", 1280, 720);
    EXPECT_TRUE(s.commands.empty()) << c.line;
    // Searching backwards from position 0 can only match at the start, so this asks that the error
    // begins with the line number, not just that it contains it.
    EXPECT_EQ(s.error.rfind("line 2: ", 0), 0u) << c.line << ": " << s.error;
    EXPECT_NE(s.error.find(c.says), std::string::npos) << c.line << ": " << s.error;
  }
}

}  // namespace
