/*
 * Turns script text into a list of commands, or into one error and no commands. ParseScript cuts
 * the text into lines, looks up the first word in kOps and lets ReadArguments fill the command as
 * that table row describes. Problems travel as strings, where an empty one means success, and
 * ParseScript adds the line number and the source. A new command needs a row in the table, and a
 * branch in ReadArguments only if its arguments need a check or a place of their own.
 */
#include "script/Script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace app {

namespace {

// The two last fields pick the way the arguments are read: a text, seconds followed by a text, or
// numbers only.
struct OpName {
  std::string_view name;
  ScriptOp op;
  int numbers;    // how many numbers follow
  bool wantsText;  // the rest of the line is its text
};

constexpr OpName kOps[] = {
    {"wait", ScriptOp::Wait, 1, false},          {"tap", ScriptOp::Tap, 2, false},
    {"press", ScriptOp::Press, 2, false},        {"move", ScriptOp::Move, 2, false},
    {"release", ScriptOp::Release, 0, false},    {"drag", ScriptOp::Drag, 5, false},
    {"key", ScriptOp::Key, 0, true},             {"key-down", ScriptOp::KeyDown, 0, true},
    {"key-up", ScriptOp::KeyUp, 0, true},        {"tap-text", ScriptOp::TapText, 0, true},
    {"shot", ScriptOp::Shot, 0, true},           {"expect-scene", ScriptOp::ExpectScene, 0, true},
    {"expect-text", ScriptOp::ExpectText, 0, true}, {"wait-scene", ScriptOp::WaitScene, 1, true},
    {"wait-text", ScriptOp::WaitText, 1, true},     {"print-texts", ScriptOp::PrintTexts, 0, false},
    {"quit", ScriptOp::Quit, 0, false},
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<float> Number(const std::string& word) {
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  // Requiring the whole word to be used up refuses "12px". strtof also accepts "nan" and "inf" and
  // overflows to infinity, which the last test refuses.
  if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Empty when the point lies on the screen, else the problem.
std::string OffScreen(engine::Vector2 p, int width, int height) {
  // The far edges are outside: on a 1280 wide screen x may be 1279 but not 1280.
  if (p.x >= 0.0f && p.y >= 0.0f && p.x < float(width) && p.y < float(height)) return {};
  std::ostringstream s;
  s << "the point " << p.x << " " << p.y << " is off the " << width << "x" << height << " screen";
  return s.str();
}

std::string SecondsProblem(float seconds) {
  if (seconds >= 0.0f && seconds <= kMaxScriptSeconds) return {};
  return "the seconds must lie in 0.." + std::to_string(int(kMaxScriptSeconds));
}

// Fills `c` from the words after the command's name; empty, or the problem.
std::string ReadArguments(const OpName& op, std::string_view rest, int width, int height, ScriptCommand& c) {
  if (op.wantsText && op.numbers == 1) {
    // The seconds, then the text: "wait-text 30 Place your bet".
    const std::size_t space = rest.find_first_of(" \t");
    // `rest` arrives trimmed, so a space inside it guarantees that a text follows.
    if (space == std::string_view::npos) return std::string(op.name) + " takes the seconds, then a text";
    auto n = Number(std::string(rest.substr(0, space)));
    if (!n) return "\"" + std::string(rest.substr(0, space)) + "\" is not a number";
    c.seconds = *n;
    c.text = std::string(Trim(rest.substr(space)));
    return SecondsProblem(c.seconds);
  }
  if (op.wantsText) {
    if (rest.empty()) return std::string(op.name) + " needs a text";
    c.text = std::string(rest);
    const bool namesAKey = op.op == ScriptOp::Key || op.op == ScriptOp::KeyDown || op.op == ScriptOp::KeyUp;
    // The key is looked up while parsing and kept in the command, so a misspelt name is reported
    // before anything runs.
    if (namesAKey && (c.key = KeyByName(rest)) == engine::KeyCode::None)
      return "there is no key \"" + c.text + "\"";
    if (op.op == ScriptOp::Shot && c.text.find_first_of("/\\") != std::string::npos)
      return "a shot's name is a file name, without folders";
    return {};
  }
  std::istringstream words{std::string(rest)};
  std::vector<float> numbers;
  std::string word;
  while (words >> word) {
    auto n = Number(word);
    if (!n) return "\"" + word + "\" is not a number";
    numbers.push_back(*n);
  }
  // The indexing below relies on this count; without it a short line would read past the end of
  // the list.
  if (static_cast<int>(numbers.size()) != op.numbers)
    return std::string(op.name) + " takes " + std::to_string(op.numbers) + " numbers, not " + std::to_string(numbers.size());
  if (op.op == ScriptOp::Wait || op.op == ScriptOp::Drag) {
    // The seconds come last in both commands: "wait 2" gives 2, "drag 100 200 300 200 0.5" gives
    // 0.5.
    c.seconds = numbers.back();
    if (std::string bad = SecondsProblem(c.seconds); !bad.empty()) return bad;
  }
  // Takes in tap, press and move with two numbers and drag with five; wait has only one.
  if (op.numbers >= 2) {
    c.from = {numbers[0], numbers[1]};
    if (std::string off = OffScreen(c.from, width, height); !off.empty()) return off;
  }
  if (op.op == ScriptOp::Drag) {
    c.to = {numbers[2], numbers[3]};
    if (std::string off = OffScreen(c.to, width, height); !off.empty()) return off;
  }
  return {};
}

}  // namespace

Script ParseScript(std::string_view text, int width, int height) {
  Script script;
  int lineNumber = 0;
  std::size_t start = 0;
  // After the last line `start` is one past the size, which ends the loop: "a\nb" has size 3 and
  // gives the starts 0, 2 and 4. A newline at the end just adds a blank line, which is skipped.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Trimming also drops the carriage return of Windows line ends.
    const std::string_view line = Trim(text.substr(start, end - start));
    // Counted before blank lines and comments are skipped, so the number matches the file.
    ++lineNumber;
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t space = line.find_first_of(" \t");
    // With no space found the length is npos, so the name is the whole line.
    const std::string_view name = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    const OpName* op = nullptr;
    for (const OpName& o : kOps)
      if (o.name == name) op = &o;
    ScriptCommand c;
    c.line = lineNumber;
    c.source = std::string(line);
    std::string problem = op ? ReadArguments(*op, rest, width, height, c) : "unknown command \"" + std::string(name) + "\"";
    if (!problem.empty()) {
      script.error = "line " + std::to_string(lineNumber) + ": " + problem + " (" + c.source + ")";
      // Drops the good commands read so far, so a caller cannot run the first half of a bad
      // script.
      script.commands.clear();
      return script;
    }
    // Only here is `op` known not to be null, since an unknown name has returned with its problem
    // above.
    c.op = op->op;
    script.commands.push_back(std::move(c));
  }
  return script;
}

engine::KeyCode KeyByName(std::string_view name) {
  using engine::KeyCode;
  std::string lower;
  // Names match in any case; the cast matters because tolower is undefined for negative
  // characters.
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  struct Named {
    std::string_view name;
    KeyCode key;
  };
  static constexpr Named kNamed[] = {
      {"escape", KeyCode::Escape},     {"return", KeyCode::Return},         {"enter", KeyCode::Return},
      {"space", KeyCode::Space},       {"backspace", KeyCode::Backspace},   {"tab", KeyCode::Tab},
      {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},      {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow},    {"leftshift", KeyCode::LeftShift},   {"rightshift", KeyCode::RightShift},
  };
  for (const Named& n : kNamed)
    if (n.name == lower) return n.key;
  // Relies on the letters' key codes being consecutive: "c" is A plus 2. The digits below count
  // from Alpha0 in the same way.
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return KeyCode(int(KeyCode::A) + (lower[0] - 'a'));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (lower[0] - '0'));
  if (lower.size() >= 2 && lower[0] == 'f') {
    const int n = std::atoi(lower.c_str() + 1);
    // Writing the number back and comparing refuses what atoi lets through, such as "f05" or
    // "f1x". A lone "f" has already been returned as a letter.
    if (n >= 1 && n <= 12 && lower.compare(1, std::string::npos, std::to_string(n)) == 0) return KeyCode(int(KeyCode::F1) + n - 1);
  }
  return KeyCode::None;
}

}  // namespace app
