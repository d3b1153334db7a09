/*
 * Turns a script file into an exit code. The text is read and parsed, the shots folder is made
 * ready, and one ScriptPlayer is built from the result; RunScript then lets either a window or the
 * offscreen loop call its Step frame by frame. Both drivers share that player, so its verdict
 * decides the code wherever the driver itself had no trouble. Problems found before the player
 * exists return 2 without a closing line on `out`; later outcomes print passed or failed there.
 */
#include "script/ScriptMode.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "modes/AppEngine.h"
#include "modes/WindowMode.h"
#include "script/ScriptPlayer.h"

namespace app {

namespace {

// A script is a few hundred lines; anything far larger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

bool ReadScript(const std::filesystem::path& file, std::string& text, std::ostream& err) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // `ec` is tested before the second call overwrites it. A folder has no business here either and
  // ends in the same message.
  if (ec || !std::filesystem::is_regular_file(file, ec)) {
    err << "dragrace: cannot read the script " << file.string() << "\n";
    return false;
  }
  // Checked before reading, so an oversized file is not pulled into memory; exactly 1048576 bytes
  // still passes.
  if (size > kMaxScriptBytes) {
    err << "dragrace: the script " << file.string() << " is larger than " << kMaxScriptBytes << " bytes\n";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool HasShots(const Script& script) {
  for (const ScriptCommand& c : script.commands)
    if (c.op == ScriptOp::Shot) return true;
  return false;
}

// Empty when the shots can be written, else the problem; makes the folder when it is missing.
std::string ShotsProblem(const ScriptRun& run, const Script& script) {
  if (!HasShots(script)) return {};
  if (run.shotsDir.empty()) return "the script takes shots: give --shots DIR";
  std::error_code ec;
  // The error of this call is not looked at: the folder test below settles the matter, also when a
  // plain file already has that name.
  std::filesystem::create_directories(run.shotsDir, ec);
  if (!std::filesystem::is_directory(run.shotsDir, ec)) return "--shots " + run.shotsDir.string() + " is not a folder";
  return {};
}

int PlayOffscreen(const ScriptRun& run, ScriptPlayer& player, std::ostream& err) {
  auto backend = engine::CreateSoftwareBackend(run.width, run.height);
  if (!backend) {
    err << "dragrace: cannot make an offscreen surface of " << run.width << "x" << run.height << "\n";
    return 1;
  }
  engine::EngineSetup setup;
  setup.render = std::move(backend);
  setup.audio = engine::AudioChoice::Silent;
  setup.ui = true;
  setup.store = StoreFor(run.dataDir, engine::StoreChoice::InMemory);
  setup.dataDir = run.dataDir;
  AppEngine app(std::move(setup));
  if (!app.LoadScene(run.scene, err)) return 2;
  // The loop below runs frames without drawing them; a `shot` line calls RenderFrame itself and so
  // still gets a current picture.
  app.engine().FindService<engine::RenderSystem>()->SetDrawsEachFrame(false);
  while (player.Step(app.engine())) {
  }
  return player.verdict();
}

}  // namespace

int RunScript(const ScriptRun& run, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadScript(run.scriptFile, text, err)) return 2;
  const Script script = ParseScript(text, run.width, run.height);
  if (!script.error.empty()) {
    err << "dragrace: " << run.scriptFile.string() << ": " << script.error << "\n";
    return 2;
  }
  if (std::string problem = ShotsProblem(run, script); !problem.empty()) {
    err << "dragrace: " << problem << "\n";
    return 2;
  }
  // The player keeps pointers into `script`, so `script` has to be declared before it and stay
  // unchanged while it plays.
  ScriptPlayer player(script, run.shotsDir, run.scriptFile.filename().string(), out, err);
  int code = 0;
  std::string noDisplay;
  const bool window = run.window && HasDisplay(noDisplay);
  if (run.window && !window) err << "dragrace: " << noDisplay << "; playing the script offscreen\n";
  if (window) {
    WindowRun window{run.scene, run.dataDir, run.width, run.height,
                     [&player](engine::Engine& e) { return player.Step(e); }, {}, run.lan};
    code = RunWindow(window, err);
    // A zero from RunWindow does not tell whether the checks held, so the player's verdict is
    // asked as well.
    if (code == 0) code = player.verdict();
    if (code == 0 && !player.ended()) {
      // The window was closed (or the process told to end) before the script's last line.
      err << run.scriptFile.filename().string() << ": the window closed";
      // There is no command while the player's opening frame is still pending; the message then
      // goes without a line number.
      if (const ScriptCommand* at = player.current()) err << " at line " << at->line << " (" << at->source << ")";
      err << " before the script ended\n";
      code = 1;
    }
  } else {
    code = PlayOffscreen(run, player, err);
  }
  out << "script " << run.scriptFile.filename().string() << ": " << (code == 0 ? "passed" : "failed") << "\n";
  return code;
}

}  // namespace app
