/*
 * Turns the words of the command line into one run of the program and its exit code. Run passes
 * "records" to its own tool, has Arguments split the other words into flags, lets ModeOf choose a
 * mode from the flags present and ForeignFlag refuse those the mode does not take. A runner then
 * reads the flag texts into an options struct and hands it to the command that does the work.
 * Refuse names a problem, prints usage text and returns 2. The flag table, the modes, ModeOf and
 * the dispatch in Run depend on one another and have to change together.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "cli/ArgumentValues.h"
#include "cli/Arguments.h"
#include "demos/LoopDemo.h"
#include "demos/PhysicsDemo.h"
#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/net/Endpoint.h"
#include "engine/render/Texture2D.h"
#include "modes/AppEngine.h"
#include "modes/LanOptions.h"
#include "modes/ScreenshotMode.h"
#include "modes/WindowMode.h"
#include "modes/MapPreviewOptions.h"
#include "race/MapPreviewController.h"
#include "race/records/RaceRecorder.h"
#include "records/RecordsTool.h"
#include "script/ScriptMode.h"
#include "tools/DynoRun.h"
#include "tools/HeadlessMultiplayer.h"
#include "tools/HeadlessRace.h"
#include "tools/ReplayRun.h"
#include "tools/StripRun.h"
#include "ui/UITutorial.h"

namespace app {

namespace {

// The bool tells Arguments::Parse whether the next word belongs to the flag. A flag listed for a
// mode below has to stand here too, because parsing comes before the choice of a mode and refuses
// words missing from this table.
const std::vector<FlagSpec> kFlags = {
    {"--help", false},     {"-h", false},        {"--data-dir", true}, {"--scene", true},  {"--screenshot", true},
    {"--frames", true},    {"--size", true},     {"--headless", false}, {"--demo", true},  {"--strip", false},
    {"--car", true},       {"--shift-at", true}, {"--shift", true},    {"--levels", true}, {"--script", true},
    {"--shots", true},     {"--window", false},      {"--record-audio", true}, {"--map", true},
    {"--time", true},      {"--race", false},    {"--seed", true},     {"--bet", true},
    {"--host", false},     {"--join", false},    {"--port", true},     {"--broadcast", true},
    {"--discovery-port", true}, {"--track", false}, {"--rejoin", true},
    {"--replay", true},    {"--dyno", false},    {"--chart", true},
    {"--tutorials", false},
};

// A mode of the executable: its usage line and the flags it takes besides --data-dir.
struct Mode {
  // Printed after "usage: " or seven spaces, so the text starts with the command itself and its
  // further lines bring their own indentation. It has no newline at the end; the printing code
  // adds it.
  const char* usage;
  // The views point at string literals, which live as long as the program. The flag that selects
  // the mode must be listed as well, or ForeignFlag would refuse the mode's own command line.
  std::vector<std::string_view> flags;
};

// No flag selects this mode: ModeOf falls back to it, so an empty command line opens the window.
const Mode kWindow{"dragrace [--data-dir DIR] [--scene NAME] [--map M] [--time HH:MM]\n"
                   "                                             [--port P] [--discovery-port P] [--broadcast ADDR]\n"
                   "                                             the game in a window (1280x720, resizable);\n"
                   "                                             map_preview shows a car on map M at that time of day;\n"
                   "                                             the multiplayer lobby meets the other phone on those ports",
                   {"--scene", "--map", "--time", "--port", "--discovery-port", "--broadcast"}};
const Mode kScreenshot{"dragrace --screenshot FILE --scene NAME [--frames N] [--size WxH] [--map M] [--time HH:MM]\n"
                       "                                             [--tutorials]\n"
                       "                                             a scene rendered offscreen to a PNG, no display needed;\n"
                       "                                             map_preview and effects_preview show a car on map M\n"
                       "                                             at that time of day; --tutorials lets first-visit help show",
                       {"--screenshot", "--scene", "--frames", "--size", "--map", "--time", "--tutorials"}};
// The port and broadcast flags pass ForeignFlag even without --window; RunScriptMode refuses them
// in that case, since a flat list cannot express a flag that depends on another.
const Mode kScript{"dragrace --script FILE [--shots DIR] [--size WxH] [--scene NAME] [--window] [--tutorials]\n"
                   "                                             [--port P] [--discovery-port P] [--broadcast ADDR] (with --window)\n"
                   "                                             a scene played from a script of taps, keys and checks",
                   {"--script", "--shots", "--size", "--scene", "--window", "--tutorials", "--port", "--discovery-port",
                    "--broadcast"}};
// --headless alone lands here. Beside a more specific flag such as --race it does not, because
// ModeOf tests that one first.
const Mode kDemo{"dragrace --headless [--demo loop|physics|strip]\n"
                 "                                             the autopiloted demo, no window or sound",
                 {"--headless", "--demo"}};
const Mode kStrip{"dragrace --headless --strip --car N [--shift-at F | --shift nice|good|bad] [--levels a,b,c,d,e]\n"
                  "                                             [--record-audio FILE]\n"
                  "                                             one car on a drag strip: a time series, then a JSON summary",
                  {"--headless", "--strip", "--car", "--shift-at", "--shift", "--levels", "--record-audio"}};
// --shift takes a name or a fraction here, where the strip mode splits the two between --shift and
// --shift-at.
const Mode kRace{"dragrace --headless --race [--seed N] [--car K] [--map M] [--bet B] [--shift nice|good|bad|FRACTION]\n"
                 "                                             a whole race against the computer, autopiloted: one JSON line",
                 {"--headless", "--race", "--seed", "--car", "--map", "--bet", "--shift"}};
const Mode kHost{"dragrace --headless --host [--port P] [--seed N] [--car K] [--bet B] [--discovery-port P] [--track]\n"
                 "                                             [--rejoin N]\n"
                 "                                             hosts a multiplayer race and races the joiner, autopiloted:\n"
                 "                                             one JSON line; --rejoin: after a game that broke off, back\n"
                 "                                             to the lobby up to N times; exits 1 without a race",
                 {"--headless", "--host", "--port", "--seed", "--car", "--bet", "--discovery-port", "--track", "--rejoin"}};
// --port is left out here and --broadcast is left out for the host, so ForeignFlag refuses them
// before RunMultiplayerMode runs, although ReadLanFlags could read both.
const Mode kJoin{"dragrace --headless --join [--broadcast ADDR] [--seed N] [--car K] [--bet B] [--discovery-port P] [--track]\n"
                 "                                             [--rejoin N]\n"
                 "                                             finds a host by broadcast (ADDR: a dotted address, e.g.\n"
                 "                                             127.255.255.255) and races it, autopiloted: one JSON line;\n"
                 "                                             exits 1 without a race, 3 when the host refuses this phone\n"
                 "                                             (full, another version), 4 when it never takes the link",
                 {"--headless", "--join", "--broadcast", "--seed", "--car", "--bet", "--discovery-port", "--track", "--rejoin"}};
// --headless is accepted but changes nothing: RunReplay looks only at --window, and without it the
// replay runs headless anyway.
const Mode kReplay{"dragrace --replay FILE [--window]\n"
                   "                                             a recorded race played again (headless: its JSON line;\n"
                   "                                             --window: watched at 60 Hz)",
                   {"--replay", "--window", "--headless"}};
const Mode kDyno{"dragrace --dyno --car K [--levels a,b,c,d,e] [--chart FILE]\n"
                 "                                             the car's torque and power over rpm as CSV, and a PNG chart\n"
                 "                                             with the next motor level (default dyno_K.png)",
                 {"--dyno", "--car", "--levels", "--chart"}};
// This is the order of the full usage text. ModeOf has its own order of tests, so moving an entry
// here does not change which mode a command line gets.
const Mode* const kModes[] = {&kWindow, &kScreenshot, &kScript, &kDemo, &kStrip, &kRace, &kReplay, &kDyno, &kHost, &kJoin};

void Usage(std::ostream& out) {
  // The later prefix is seven spaces, as wide as "usage: ", so the commands line up in one column.
  const char* prefix = "usage: ";
  for (const Mode* mode : kModes) {
    out << prefix << mode->usage << "\n";
    prefix = "       ";
  }
  // The records tool is no Mode, as Run hands it over before any flag is parsed, so its lines are
  // written out here.
  out << "       dragrace records show FILE            a car file as JSON\n"
         "       dragrace records write JSON OUT       a car file from JSON (\"-\" reads standard input)\n"
         "       every mode takes --data-dir DIR: the folder of the preferences and car files\n";
}

// A refused command line: what is wrong, then the usage of the mode it was meant for.
int Refuse(std::ostream& err, const std::string& problem, const Mode* mode) {
  err << "dragrace: " << problem << "\n";
  // Without a mode the words did not even parse, so nobody can tell which usage was meant and the
  // whole list is printed.
  if (mode)
    err << "usage: " << mode->usage << "\n";
  else
    Usage(err);
  return 2;
}

// The first match wins, so a flag shared by several modes must be tested after the flags that
// single one out. "--headless --race --seed 5" meets --race first and gives kRace; with --headless
// tested higher up it would count as the demo, and --race and --seed would be refused. Two mode
// flags together also give the earlier one: "--strip --race" becomes kStrip, whose list lacks
// --race, so ForeignFlag refuses it.
const Mode& ModeOf(const Arguments& a) {
  if (a.Has("--replay")) return kReplay;
  if (a.Has("--dyno")) return kDyno;
  if (a.Has("--script")) return kScript;
  if (a.Has("--screenshot")) return kScreenshot;
  if (a.Has("--strip")) return kStrip;
  if (a.Has("--race")) return kRace;
  if (a.Has("--host")) return kHost;
  if (a.Has("--join")) return kJoin;
  if (a.Has("--headless")) return kDemo;
  return kWindow;
}

// Empty when every flag given belongs to `mode`, else the problem.
std::string ForeignFlag(const Arguments& a, const Mode& mode) {
  // The names come sorted, so of several foreign flags the first by name is reported, not the
  // first typed: "--race --time 09:00 --frames 3" complains about --frames.
  for (const std::string& flag : a.Names()) {
    // This flag goes with every mode and therefore stands in no mode's list.
    if (flag == "--data-dir") continue;
    if (std::find(mode.flags.begin(), mode.flags.end(), flag) == mode.flags.end())
      return flag + " does not go with this mode";
  }
  return {};
}

// A data folder that exists must be a folder; one that does not is made when first needed.
std::string DataDirProblem(const std::string& dir) {
  // An empty path is what Run passes on when the flag is absent, so an empty text given on purpose
  // is refused instead of being mistaken for that.
  if (dir.empty()) return "--data-dir needs a folder";
  // The overloads with an error_code do not throw on a file system error. When exists cannot tell,
  // it returns false and the folder passes this check.
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
    return "--data-dir " + dir + " is a file, not a folder";
  return {};
}

// The car (required: `missing` says so) and the optional five performance levels of a car tool;
// empty when both are good, else the problem.
std::string CarAndLevels(const Arguments& a, const char* missing, int& car, std::array<int, 5>& levels) {
  // The message comes from the caller because the strip and dyno tools word it differently.
  if (!a.Has("--car")) return missing;
  auto number = ParseInt(a.Value("--car"), 0, 1000);
  if (!number) return "--car takes a car number, not \"" + a.Value("--car") + "\"";
  car = *number;
  // Without --levels the array keeps the values the caller's options struct started with.
  if (a.Has("--levels")) {
    auto given = ParseIntList(a.Value("--levels"), 0, 1000);
    // "0,2,1" is a good list but holds three numbers, so the size test refuses it. That test also
    // guards the copy below, which writes into an array of exactly five.
    if (!given || given->size() != levels.size()) return "--levels takes five whole numbers, e.g. 0,0,0,0,0";
    std::copy(given->begin(), given->end(), levels.begin());
  }
  return {};
}

// Stops at the first bad flag, before the command starts. The car is required; an absent --levels
// or shift flag leaves the defaults of StripOptions in place.
int RunStrip(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  tools::StripOptions o;
  o.dataDir = dataDir;
  if (std::string bad = CarAndLevels(a, "--strip needs --car N", o.car, o.levels); !bad.empty()) return Refuse(err, bad, &kStrip);
  // Both flags set o.rule, so the later block would silently override the earlier one if both were
  // let through.
  if (a.Has("--shift-at") && a.Has("--shift")) return Refuse(err, "--shift-at and --shift exclude each other", &kStrip);
  if (a.Has("--shift-at")) {
    auto at = ParseFraction(a.Value("--shift-at"));
    if (!at) return Refuse(err, "--shift-at takes a fraction of the rev limit in (0, 1], e.g. 0.93", &kStrip);
    // The fraction and the rule go together: "0.93" sets shiftAt to 0.93, and AtFraction selects
    // shifting by that number instead of a named rule.
    o.shiftAt = *at;
    o.rule = tools::ShiftRule::AtFraction;
  }
  if (a.Has("--shift")) {
    const std::string r = a.Value("--shift");
    if (r == "nice")
      o.rule = tools::ShiftRule::Nice;
    else if (r == "good")
      o.rule = tools::ShiftRule::Good;
    else if (r == "bad")
      o.rule = tools::ShiftRule::Bad;
    else
      return Refuse(err, "--shift takes nice, good or bad", &kStrip);
  }
  // Stays an empty text when the flag is absent.
  o.recordAudio = a.Value("--record-audio");
  const int code = tools::RunStripCommand(o, out, err);
  // The command can refuse its options with the same code 2 that Refuse returns, and then the
  // usage is added here. The refusals above have already returned, so it is not printed twice.
  if (code == 2) err << "usage: " << kStrip.usage << "\n";
  return code;
}

// The autopiloted demo: the frame loop, the physics, then a car launched down the drag strip and
// shifted by the book. "--demo loop|physics|strip" runs one of them.
int RunHeadlessDemo(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  // Empty when --demo is absent, which selects all three demos below.
  const std::string only = a.Value("--demo");
  // Has tells an absent flag from one given an empty text; the latter is refused as an unknown
  // demo.
  if (a.Has("--demo") && only != "loop" && only != "physics" && only != "strip")
    return Refuse(err, "unknown demo \"" + only + "\" (loop, physics or strip)", &kDemo);
  // The codes are joined with a bitwise or, so a later success cannot hide an earlier failure: 0,
  // then 1, then 0 gives 1.
  int code = 0;
  if (only.empty() || only == "loop") code |= demos::RunLoopDemo(out);
  if (only.empty() || only == "physics") code |= demos::RunPhysicsDemo(out);
  if (only.empty() || only == "strip") {
    out << "strip demo: the first car, launched and shifted up inside the nice window\n";
    tools::StripOptions o;
    o.rule = tools::ShiftRule::Nice;
    o.dataDir = dataDir;
    code |= tools::RunStripCommand(o, out, err);
  }
  return code;
}

// Fills RaceOptions flag by flag and returns at the first bad value, so no race starts on a
// half-read command line. Absent flags leave the struct's defaults. The map comes last, as the
// only check that needs an engine.
int RunRace(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  tools::RaceOptions o;
  o.dataDir = dataDir;
  if (a.Has("--seed")) {
    // The upper bound is the largest 32-bit signed integer.
    auto seed = ParseInt(a.Value("--seed"), 0, 2147483647);
    if (!seed) return Refuse(err, "--seed takes a whole number from 0, not \"" + a.Value("--seed") + "\"", &kRace);
    o.seed = *seed;
  }
  if (a.Has("--car")) {
    auto car = ParseInt(a.Value("--car"), 0, 1000);
    if (!car) return Refuse(err, "--car takes a car number, not \"" + a.Value("--car") + "\"", &kRace);
    o.car = *car;
  }
  if (a.Has("--bet")) {
    auto bet = ParseInt(a.Value("--bet"), 1, 1000000000);
    if (!bet) return Refuse(err, "--bet takes a whole number of money from 1, not \"" + a.Value("--bet") + "\"", &kRace);
    o.bet = *bet;
  }
  if (a.Has("--shift")) {
    const std::string r = a.Value("--shift");
    // The three names cannot be confused with a fraction, since ParseFraction wants a digit or a
    // point first. "0.9" falls through them and sets AtFraction with 0.9; "fast" reaches the
    // refusal.
    if (r == "nice") {
      o.rule = Vehicles::Car::Autopilot::ShiftRule::Nice;
    } else if (r == "good") {
      o.rule = Vehicles::Car::Autopilot::ShiftRule::Good;
    } else if (r == "bad") {
      o.rule = Vehicles::Car::Autopilot::ShiftRule::Bad;
    } else if (auto at = ParseFraction(r)) {
      o.rule = Vehicles::Car::Autopilot::ShiftRule::AtFraction;
      o.shiftAt = *at;
    } else {
      return Refuse(err, "--shift takes nice, good, bad or a fraction of the rev limit in (0, 1]", &kRace);
    }
  }
  if (a.Has("--map")) {
    // The maps are resources: an engine must stand for the look-up.
    engine::Engine lookup;
    game::SetUpGame(lookup, {}, game::Languages::Unloaded);
    auto name = ResolveMapName(a.Value("--map"));
    if (!name)
      return Refuse(err, "there is no map \"" + a.Value("--map") + "\" (a name under assets/Maps or an index of the game's maps)",
                    &kRace);
    // Only the name is kept. The look-up engine ends with this block, before RunRaceCommand
    // starts.
    o.map = *name;
  }
  const int code = tools::RunRaceCommand(o, out, err);
  if (code == 2) err << "usage: " << kRace.usage << "\n";
  return code;
}

// The game's port, the discovery's port and the broadcast address of a multiplayer run; empty
// when the given ones are good, else the problem.
std::string ReadLanFlags(const Arguments& a, LanOptions& lan) {
  // The range is checked while the number is still an int; cast to 16 bits without that check,
  // 65537 would turn into port 1.
  auto port = [&](const char* flag) -> std::optional<std::uint16_t> {
    auto value = ParseInt(a.Value(flag), 1, 65535);
    return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
  };
  // The test also stores: the assignment puts the result into lan.port, and the negation asks
  // whether that optional is empty. Has comes first, so an absent flag leaves the field untouched.
  if (a.Has("--port") && !(lan.port = port("--port"))) return "--port takes a port from 1 to 65535";
  if (a.Has("--discovery-port") && !(lan.discoveryPort = port("--discovery-port")))
    return "--discovery-port takes a port from 1 to 65535";
  if (a.Has("--broadcast")) {
    // The parsed address serves as a test only; the text as typed is what gets stored.
    if (!engine::net::Endpoint::ParseAddress(a.Value("--broadcast")))
      return "--broadcast takes a dotted IPv4 address, not \"" + a.Value("--broadcast") + "\"";
    lan.broadcast = {a.Value("--broadcast")};
  }
  return {};
}

// One phone of a headless multiplayer race: --host hosts at once, --join looks for a host.
int RunMultiplayerMode(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  const bool host = a.Has("--host");
  // One runner serves both sides, so the messages below take their usage from this pointer.
  const Mode* mode = host ? &kHost : &kJoin;
  if (host && a.Has("--join")) return Refuse(err, "--host and --join exclude each other", mode);
  // ModeOf picks the host or join mode without looking at --headless, so a bare "--host" gets this
  // far and is refused here.
  if (!a.Has("--headless")) return Refuse(err, std::string(host ? "--host" : "--join") + " runs with --headless", mode);
  tools::MultiplayerOptions o;
  o.host = host;
  o.dataDir = dataDir;
  o.track = a.Has("--track");
  LanOptions lan;
  if (std::string bad = ReadLanFlags(a, lan); !bad.empty()) return Refuse(err, bad, mode);
  // LanOptions is the form shared with the window and script modes; its three fields are copied
  // into the tool's own options, along with its defaults for flags not given.
  o.port = lan.port;
  o.discoveryPort = lan.discoveryPort;
  o.broadcast = lan.broadcast;
  if (a.Has("--seed")) {
    auto seed = ParseInt(a.Value("--seed"), 0, 2147483647);
    if (!seed) return Refuse(err, "--seed takes a whole number from 0, not \"" + a.Value("--seed") + "\"", mode);
    o.seed = *seed;
  }
  if (a.Has("--car")) {
    auto car = ParseInt(a.Value("--car"), 0, 1000);
    if (!car) return Refuse(err, "--car takes a car number, not \"" + a.Value("--car") + "\"", mode);
    o.car = *car;
  }
  if (a.Has("--bet")) {
    auto bet = ParseInt(a.Value("--bet"), 1, 1000000000);
    if (!bet) return Refuse(err, "--bet takes a whole number of money from 1, not \"" + a.Value("--bet") + "\"", mode);
    o.bet = *bet;
  }
  if (a.Has("--rejoin")) {
    auto rejoins = ParseInt(a.Value("--rejoin"), 0, 100);
    if (!rejoins) return Refuse(err, "--rejoin takes a number of times from 0 to 100, not \"" + a.Value("--rejoin") + "\"", mode);
    o.rejoins = *rejoins;
  }
  // Codes other than 2 pass through unchanged, among them the 1, 3 and 4 that the usage texts
  // explain.
  const int code = tools::RunMultiplayerCommand(o, out, err);
  if (code == 2) err << "usage: " << mode->usage << "\n";
  return code;
}

int RunDyno(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  tools::DynoOptions o;
  o.dataDir = dataDir;
  if (std::string bad = CarAndLevels(a, "--dyno needs --car K", o.car, o.levels); !bad.empty()) return Refuse(err, bad, &kDyno);
  // The default name is built from o.car, so CarAndLevels has to run first: car 3 gives
  // dyno_3.png.
  o.chart = a.Value("--chart", "dyno_" + std::to_string(o.car) + ".png");
  // Only an empty text given to --chart gets here, as the default name is never empty.
  if (o.chart.empty()) return Refuse(err, "--chart needs a file name", &kDyno);
  const int code = tools::RunDynoCommand(o, out, err);
  if (code == 2) err << "usage: " << kDyno.usage << "\n";
  return code;
}

// A recorded race played again: headless it prints the race's JSON line, in the window it is shown.
int RunReplay(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  const std::string file = a.Value("--replay");
  // The file is loaded before the headless and window ways part, so a bad one is refused with the
  // usage in both cases and no window opens for it.
  auto replay = tools::LoadReplay(file);
  if (!replay.IsOk()) return Refuse(err, "cannot replay " + file + ": " + replay.Error(), &kReplay);
  if (!a.Has("--window")) {
    tools::RaceOptions o;
    o.dataDir = dataDir;
    // Moves the recording out of the result. This branch returns, so the second move further down
    // still finds the result whole.
    o.replay = std::move(replay).Value();
    const int code = tools::RunRaceCommand(o, out, err);
    if (code == 2) err << "usage: " << kReplay.usage << "\n";
    return code;
  }
  WindowRun window;
  window.scene = "scene_01";
  window.dataDir = dataDir;
  const Records::Replay recorded = std::move(replay).Value();
  // The function holds its own copy of the recording and is called from the window run, not here.
  // It reports a refusal by writing the reason and returning false.
  window.prepare = [recorded](std::ostream& problem) {
    if (auto refused = tools::PrepareReplay(recorded)) {
      problem << "dragrace: cannot replay: " << *refused << "\n";
      return false;
    }
    return true;
  };
  // The recorded race's frame lengths, whatever this display's rate: the same frames give the same race.
  window.step = [](engine::Engine& e) {
    // Looked up anew on every step, since the recorder may be absent or not replaying; such frames
    // last 1/60 s.
    const auto* recorder = Records::RaceRecorder::instance;
    e.Frame(recorder && recorder->replaying() ? recorder->NextFrameSeconds() : 1.0f / 60.0f);
    return true;
  };
  return RunWindow(window, err);
}

// The preview's map and time for the scene about to run: the time is checked at once (`problem`
// says what is wrong), the map once the engine can look it up; no check for other scenes. The
// effects preview keeps its own map unless --map names one.
std::function<bool(std::ostream&)> MapPreviewOptions(const Arguments& a, std::string& problem) {
  const std::string scene = a.Value("--scene");
  if (scene != kMapPreviewScene && scene != kEffectsPreviewScene) return {};
  // Absent flags give empty texts, so an empty value counts as not given.
  const std::string map = a.Value("--map"), time = a.Value("--time");
  const bool keepScenesMap = scene == kEffectsPreviewScene && map.empty();
  std::optional<float> fraction;
  if (!time.empty() && !(fraction = ParseTimeOfDay(time))) {
    // The function returned with this problem is empty, just as for a scene without a preview.
    // Callers must therefore test `problem`, not the function, to notice a bad time.
    problem = "--time takes a time of day HH:MM from 00:00 to 23:59, not \"" + time + "\"";
    return {};
  }
  // The captures are copies because the function runs after this one has returned and its locals
  // are gone. A dayFraction of -1 means that no time was given.
  return [map, keepScenesMap, dayFraction = fraction.value_or(-1.0f)](std::ostream& err) {
    // An optional holding an empty name still counts as found, so the effects preview passes the
    // test below without any look-up. The map preview without --map looks up index 0.
    std::optional<std::string> name = keepScenesMap ? std::string() : ResolveMapName(map.empty() ? "0" : map);
    if (!name) {
      err << "dragrace: there is no map \"" << map << "\" (a name under assets/Maps or an index of the game's maps)\n";
      return false;
    }
    MapPreviewController::ShowNext(*name, dayFraction);
    return true;
  };
}

int RunScreenshotMode(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& err) {
  if (!a.Has("--scene")) return Refuse(err, "--screenshot needs --scene NAME, the scene to render", &kScreenshot);
  // The default goes through the same parser as a typed value, so the code below sees one checked
  // number in either case.
  auto frames = ParseInt(a.Value("--frames", "10"), 1, 100000);
  if (!frames) return Refuse(err, "--frames takes a whole number from 1 to 100000", &kScreenshot);
  auto size = ParseSize(a.Value("--size", "1280x720"), engine::Texture2D::kMaxSize);
  if (!size)
    return Refuse(err, "--size takes WIDTHxHEIGHT, each 1.." + std::to_string(engine::Texture2D::kMaxSize) + ", e.g. 1920x1080",
                  &kScreenshot);
  std::string problem;
  // A bad time is refused now, while a bad map shows only when `preview` is called with an engine
  // standing.
  auto preview = MapPreviewOptions(a, problem);
  if (!problem.empty()) return Refuse(err, problem, &kScreenshot);
  return RunScreenshot(a.Value("--screenshot"), a.Value("--scene"), *frames, size->width, size->height, dataDir, err,
                       preview);
}

int RunScriptMode(const Arguments& a, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  ScriptRun run;
  run.scriptFile = a.Value("--script");
  run.shotsDir = a.Value("--shots");
  // Unlike the screenshot mode, a script may leave out the scene and then begins at the start
  // scene.
  run.scene = a.Value("--scene", kStartScene);
  run.window = a.Has("--window");
  run.dataDir = dataDir;
  if (std::string bad = ReadLanFlags(a, run.lan); !bad.empty()) return Refuse(err, bad, &kScript);
  // Offscreen the frames run faster than real time, which no link to another phone survives.
  if (!run.lan.empty() && !run.window) return Refuse(err, "--port, --discovery-port and --broadcast need --window", &kScript);
  auto size = ParseSize(a.Value("--size", "1280x720"), engine::Texture2D::kMaxSize);
  if (!size)
    return Refuse(err, "--size takes WIDTHxHEIGHT, each 1.." + std::to_string(engine::Texture2D::kMaxSize) + ", e.g. 1920x1080",
                  &kScript);
  run.width = size->width;
  run.height = size->height;
  return RunScript(run, out, err);
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Has to come before Parse, which would refuse "records" as an unexpected word. The tool gets
  // the words after it, as a view into `args` without a copy.
  if (!args.empty() && args[0] == "records")
    return RunRecordsTool(std::span<const std::string>(args).subspan(1), out, err);
  std::string problem;
  auto parsed = Arguments::Parse(args, kFlags, problem);
  if (!parsed) return Refuse(err, problem, nullptr);
  const Arguments& a = *parsed;
  // Help wins over the mode checks, so "--race --time 09:00 --help" prints the usage and returns
  // 0. A word that does not parse is still refused before this.
  if (a.Has("--help") || a.Has("-h")) {
    Usage(out);
    return 0;
  }
  const Mode& mode = ModeOf(a);
  // After this check the runners can rely on seeing only flags from their mode's list, plus
  // --data-dir.
  if (std::string foreign = ForeignFlag(a, mode); !foreign.empty()) return Refuse(err, foreign, &mode);
  // Stays empty without --data-dir and is handed to the runners that way.
  std::filesystem::path dataDir;
  if (a.Has("--data-dir")) {
    if (std::string bad = DataDirProblem(a.Value("--data-dir")); !bad.empty()) return Refuse(err, bad, &mode);
    dataDir = a.Value("--data-dir");
  }
  if (a.Has("--scene")) {
    // The app's scenes are registered before the name is looked up. Checking here lets a wrong
    // name be refused before the window, script or screenshot run begins.
    RegisterAppScenes();
    if (std::string unknown = UnknownScene(a.Value("--scene")); !unknown.empty()) return Refuse(err, unknown, &mode);
  }
  // ModeOf returns references to the constants above, so the address identifies the mode; a copy
  // of a Mode would match none of these tests.
  if (&mode == &kReplay) return RunReplay(a, dataDir, out, err);
  if (&mode == &kDyno) return RunDyno(a, dataDir, out, err);
  // First-visit help is for a player at the window; automated runs see it only when asked.
  GameUI::UITutorial::tutorialsAllowed = &mode == &kWindow || a.Has("--tutorials");
  if (&mode == &kScript) return RunScriptMode(a, dataDir, out, err);
  if (&mode == &kScreenshot) return RunScreenshotMode(a, dataDir, err);
  if (&mode == &kStrip) return RunStrip(a, dataDir, out, err);
  if (&mode == &kRace) return RunRace(a, dataDir, out, err);
  if (&mode == &kHost || &mode == &kJoin) return RunMultiplayerMode(a, dataDir, out, err);
  if (&mode == &kDemo) return RunHeadlessDemo(a, dataDir, out, err);
  // The nine other modes have returned by now, which leaves the window.
  WindowRun window;
  window.scene = a.Value("--scene", kStartScene);
  window.dataDir = dataDir;
  if (std::string bad = ReadLanFlags(a, window.lan); !bad.empty()) return Refuse(err, bad, &kWindow);
  std::string badTime;
  window.prepare = MapPreviewOptions(a, badTime);
  if (!badTime.empty()) return Refuse(err, badTime, &kWindow);
  return RunWindow(window, err);
}

}  // namespace app
