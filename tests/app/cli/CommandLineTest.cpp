// The executable's modes end with the exit codes and last lines their users rely on.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunDragrace.h"
#include "TempFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace {

std::string LastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(CommandLineTest, StripRunEndsWithItsJsonSummary) {
  Outcome o = RunDragrace("--headless --strip --car 2 --shift good");
  ASSERT_EQ(o.code, 0) << o.out;
  auto j = nlohmann::json::parse(LastLine(o.out), nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << LastLine(o.out);
  EXPECT_EQ(j["car"], "sedan");
  EXPECT_GT(j["timeTo1500"].get<double>(), 20.0);
  EXPECT_GT(j["topSpeed"].get<double>(), 100.0);
  // The clutch is let out with the engine revved, and the quarter mile comes before the distance.
  EXPECT_GT(j["releaseRpm"].get<double>(), 3000.0);
  EXPECT_GT(j["timeToQuarterMile"].get<double>(), 5.0);
  EXPECT_LT(j["timeToQuarterMile"].get<double>(), j["timeTo1500"].get<double>());
  ASSERT_FALSE(j["shifts"].empty());
  EXPECT_EQ(j["shifts"][0]["gear"], 2);
  EXPECT_TRUE(j["shifts"][0].contains("quality") && j["shifts"][0].contains("rpm") && j["shifts"][0].contains("time"));
}

// Every refusal exits 2 with what is wrong and a usage line, before anything runs.
TEST(CommandLineTest, BadArgumentsAreRefusedWithAMessageAndAUsageLine) {
  const test::TempFolder tmp("cli_refused");
  const auto file = tmp / "a_file";
  std::ofstream(file) << "not a folder";
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --strip --car 42", "there is no car 42"},
      {"--headless --strip --car 0 --levels 1,2", "--levels takes five whole numbers"},
      {"--headless --strip --car 0 --levels 1,2,3,4,5,6", "--levels takes five whole numbers"},
      {"--headless --strip --car 0 --levels 0,0,0,0,", "--levels takes five whole numbers"},
      {"--headless --strip --car 0 --levels 99,0,0,0,0", "the motor of hatch has levels 0.."},
      {"--headless --strip --car 0 --shift perfect", "--shift takes nice, good or bad"},
      {"--headless --strip --car 0 --shift-at 0", "--shift-at takes a fraction"},
      {"--headless --strip --car 0 --shift-at 1.5", "--shift-at takes a fraction"},
      {"--headless --strip --car 0 --shift-at 0.9x", "--shift-at takes a fraction"},
      {"--headless --strip --car 2x", "--car takes a car number"},
      {"--headless --strip", "--strip needs --car N"},
      {"--headless --demo nothing", "unknown demo"},
      {"--screenshot", "--screenshot needs a value"},
      {"--screenshot x.png --scene", "--scene needs a value"},
      {"--screenshot x.png", "--screenshot needs --scene NAME"},
      {"--screenshot x.png --scene ui_demo --size 1280x720abc", "--size takes WIDTHxHEIGHT"},
      {"--screenshot x.png --scene ui_demo --size 0x64", "--size takes WIDTHxHEIGHT"},
      {"--screenshot x.png --scene ui_demo --size 64x9000", "--size takes WIDTHxHEIGHT"},
      {"--screenshot x.png --scene ui_demo --frames 0", "--frames takes a whole number"},
      {"--screenshot x.png --scene ui_demo --frames 3.5", "--frames takes a whole number"},
      {"--screenshot x.png --scene no_such --frames 1", "known scenes:"},
      {"--screenshot x.png --scene ui_demo --car 1", "--car does not go with this mode"},
      {"--data-dir '" + file.string() + "' --headless --demo loop", "is a file, not a folder"},
      {"--screenshot x.png --scene map_preview --time 24:00", "--time takes a time of day"},
      {"--scene map_preview --time 7:5x", "--time takes a time of day"},
      {"--scene map_preview --map desert --frames 3", "--frames does not go with this mode"},
      {"--frobnicate", "unknown flag --frobnicate"},
      {"--scene ui_demo stray", "unexpected word \"stray\""},
      {"--scene a --scene b", "--scene is given twice"},
      {"--script", "--script needs a value"},
      {"--headless --strip --car 0 --record-audio", "--record-audio needs a value"},
      {"--screenshot x.png --scene ui_demo --record-audio x.wav", "--record-audio does not go with this mode"},
      {"--headless --race --car 42", "there is no car 42"},
      {"--headless --race --shift 1.5", "--shift takes nice, good, bad or a fraction"},
      {"--headless --race --seed -3", "--seed takes a whole number"},
      {"--headless --race --bet 0", "--bet takes a whole number"},
      {"--headless --race --map nowhere", "there is no map \"nowhere\""},
      {"--headless --race --levels 0,0,0,0,0", "--levels does not go with this mode"},
  };
  for (const Case& c : cases) {
    Outcome o = RunDragrace(c.args);
    EXPECT_EQ(o.code, 2) << c.args << "\n" << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.args << "\n" << o.out;
    EXPECT_NE(o.out.find("usage: dragrace"), std::string::npos) << c.args << "\n" << o.out;
  }
}

// A whole race from the command line: its JSON line, the same line for the same arguments and data
// folder, the money carried from one race to the next, and the autopilot's shifts spaced as a
// player's button allows and never before the launch has settled.
TEST(CommandLineTest, HeadlessRaceIsRepeatableAndKeepsTheMoney) {
  const test::TempFolder tmp("cli_race");
  const std::string args = " --headless --race --seed 4 --car 1 --map harbour --bet 300 --shift nice";
  auto race = [&](const char* folder) {
    Outcome o = RunDragrace("--data-dir '" + (tmp / folder).string() + "'" + args);
    EXPECT_EQ(o.code, 0) << o.out;
    return LastLine(o.out);
  };
  const std::string first = race("a");
  EXPECT_EQ(race("b"), first) << "same arguments, same data folder contents";
  auto j = nlohmann::json::parse(first, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << first;
  for (const char* key : {"winner", "playerTime", "opponentTime", "playerMaxSpeed", "bet", "moneyBefore", "moneyAfter",
                          "playerCar", "opponentCar", "map", "seed", "shifts", "opponentShifts"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["map"], "harbour");
  EXPECT_EQ(j["seed"], 4);
  EXPECT_EQ(j["bet"], 300);
  const int before = j["moneyBefore"], bet = j["bet"], floor = 100;
  const int during = std::max(before - bet, floor);
  EXPECT_EQ(j["moneyAfter"].get<int>(), j["winner"] == "player" ? during + 2 * bet : during) << first;
  ASSERT_GE(j["shifts"].size(), 2u) << first;
  EXPECT_GE(j["shifts"][0]["time"].get<double>(), 1.0) << "the autopilot shifted before the launch settled";
  for (std::size_t i = 1; i < j["shifts"].size(); ++i)
    EXPECT_GE(j["shifts"][i]["time"].get<double>() - j["shifts"][i - 1]["time"].get<double>(), 3.0 - 1e-3) << i;
  ASSERT_FALSE(j["opponentShifts"].empty()) << first;
  using Scenes = std::vector<std::string>;
  EXPECT_EQ(j["scenes"].get<Scenes>(), (Scenes{"boot", "language_selection", "scene_loader", "main_menu", "scene_loader", "scene_01"}))
      << "a first launch picks the language, then the main menu's race button leads through the loader";

  const std::string second = race("a");
  auto k = nlohmann::json::parse(second, nullptr, false);
  ASSERT_FALSE(k.is_discarded()) << second;
  EXPECT_EQ(k["moneyBefore"], j["moneyAfter"]) << "the money is kept in the data folder";
  EXPECT_EQ(k["scenes"].get<Scenes>(), (Scenes{"boot", "main_menu", "scene_loader", "scene_01"})) << "a later launch";
}

TEST(CommandLineTest, TheDataFolderIsHonouredByTheStrip) {
  const test::TempFolder tmp("cli_data");
  const auto dir = tmp / "data";
  Outcome o = RunDragrace("--data-dir '" + dir.string() + "' --headless --strip --car 0 --levels 0,0,0,0,0");
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "preferences.sqlite")) << o.out;
}

TEST(CommandLineTest, TheDemoScriptTapsTheButtonAndPasses) {
  Outcome o = RunDragrace(std::string("--script '") + DR_ASSETS_DIR + "/Scripts/press_me.txt' --scene ui_demo");
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_NE(o.out.find("script press_me.txt: passed"), std::string::npos) << o.out;
}

// The game from its first scene on one data folder: the first launch asks for the language and
// walks the menus; the next launch of the same folder goes straight to the main menu.
TEST(CommandLineTest, TheFirstLaunchChoosesALanguageAndTheNextGoesToTheMainMenu) {
  const test::TempFolder tmp("cli_launches");
  const std::string data = " --data-dir '" + (tmp / "data").string() + "'";
  for (const char* script : {"first_launch.txt", "later_launch.txt"}) {
    Outcome o = RunDragrace(std::string("--script '") + DR_ASSETS_DIR + "/Scripts/" + script + "'" + data);
    EXPECT_EQ(o.code, 0) << script << "\n" << o.out;
    EXPECT_NE(o.out.find(std::string("script ") + script + ": passed"), std::string::npos) << o.out;
  }
}

// A whole race played as a player plays it, from the main menu through the bet, a pause, the
// pedal and the shifts to the result screen, and back to the main menu.
TEST(CommandLineTest, TheRaceScriptRacesFromTheMainMenuToTheResultAndBack) {
  Outcome o = RunDragrace(std::string("--script '") + DR_ASSETS_DIR + "/Scripts/race_to_result.txt'");
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_NE(o.out.find("script race_to_result.txt: passed"), std::string::npos) << o.out;
}

// The main menu's first visit shows its tour, keeps the options and pays a watched advert; the
// next visit of the same folder has no tour and finds the language and the money.
TEST(CommandLineTest, TheFirstVisitTourOptionsAndAdvertAndWhatTheNextVisitFinds) {
  const test::TempFolder tmp("cli_visits");
  const std::string data = " --scene main_menu --tutorials --data-dir '" + (tmp / "data").string() + "'";
  for (const char* script : {"first_visit.txt", "later_visit.txt"}) {
    Outcome o = RunDragrace(std::string("--script '") + DR_ASSETS_DIR + "/Scripts/" + script + "'" + data);
    EXPECT_EQ(o.code, 0) << script << "\n" << o.out;
    EXPECT_NE(o.out.find(std::string("script ") + script + ": passed"), std::string::npos) << o.out;
  }
}

// A script's verdict: 1 for a failed expectation (naming the line and what was there), 2 for a
// bad script or options (nothing runs); shots land in the folder given.
TEST(CommandLineTest, ScriptsEndWithTheirVerdict) {
  const test::TempFolder tmp("cli_script");
  const auto& dir = tmp.path();
  struct Case {
    const char* script;
    const char* options;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"tap-text Press me\ntap-text Press me\nexpect-text Clicks: 2\n", "", 0, "passed"},
      {"tap-text Press me\nexpect-text Clicks: 5\n", "", 1, "s.txt:2: expect-text Clicks: 5: failed: the visible texts are"},
      {"expect-scene art_sheet\n", "", 1, "the scene is \"ui_demo\""},
      {"tap-text Nothing like it\n", "", 1, "no visible, interactable widget shows"},
      {"quit\nexpect-text never checked\n", "", 0, "passed"},
      {"wait 0.1\nshot picture\n", "--shots '%DIR%/shots'", 0, "passed"},
      {"shot picture\n", "", 2, "give --shots DIR"},
      {"wait 1\nfly 3\n", "", 2, "line 2: unknown command \"fly\""},
      {"tap 700 10\n", "--size 640x360", 2, "off the 640x360 screen"},
      {"wait 1\n", "--scene no_such", 2, "there is no scene \"no_such\""},
      {"tap-text Press me\nexpect-text Clicks: 1\n", "--window", 0, "playing the script offscreen"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "s.txt") << c.script;
    std::string options = c.options;
    if (auto at = options.find("%DIR%"); at != std::string::npos) options.replace(at, 5, dir.string());
    // The cases are about the demo scene, which the game no longer starts with.
    const std::string scene = options.find("--scene") == std::string::npos ? "--scene ui_demo " : "";
    Outcome o = RunDragrace("--script '" + (dir / "s.txt").string() + "' " + scene + options);
    EXPECT_EQ(o.code, c.code) << c.script << "\n" << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.script << "\n" << o.out;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "picture.png"));
}

// The known scenes are the scene files: an unknown name lists every one of them.
TEST(CommandLineTest, AnUnknownSceneListsTheSceneFiles) {
  const test::TempFolder tmp("cli_scene");
  const auto file = tmp / "shot.png";
  Outcome o = RunDragrace("--screenshot '" + file.string() + "' --scene no_such_scene");
  EXPECT_NE(o.code, 0) << o.out;
  EXPECT_FALSE(std::filesystem::exists(file));
  int listed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DR_ASSETS_DIR) / "Scenes")) {
    if (entry.path().extension() != ".json") continue;
    ++listed;
    EXPECT_NE(o.out.find(" " + entry.path().stem().string()), std::string::npos) << entry.path() << "\n" << o.out;
  }
  EXPECT_GE(listed, 2);
}

TEST(CommandLineTest, WithoutADisplayTheWindowModeSaysSo) {
  Outcome o = RunDragrace("");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.out.find("cannot open a window"), std::string::npos) << o.out;
}

TEST(CommandLineTest, ScreenshotWritesAPngWithoutADisplay) {
  const test::TempFolder tmp("cli");
  const auto file = tmp / "shot.png";
  Outcome o = RunDragrace("--screenshot '" + file.string() + "' --scene ui_demo --frames 3 --size 320x180");
  ASSERT_EQ(o.code, 0) << o.out;
  std::ifstream in(file, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(CommandLineTest, RecordsShowOfGarbageFailsWithoutASignal) {
  const test::TempFolder tmp("cli");
  const auto file = tmp / "garbage.veh";
  std::ofstream(file, std::ios::binary) << std::string("\x00\x01\x00\x00\x00garbage", 12);
  Outcome o = RunDragrace("records show '" + file.string() + "'");
  EXPECT_EQ(o.code, 1) << o.out;
  EXPECT_NE(o.out.find("is not a car record"), std::string::npos) << o.out;
}

// A player with savings buys a car, picks a track and races it to the finish through the real
// menus; the next launch of the same data folder finds the car bought and chosen, the track
// chosen, and the race's time kept as that car's best on that track.
TEST(CommandLineTest, ABoughtCarAndTheChosenTrackStayAfterARestart) {
  const test::TempFolder tmp("cli_buy_car");
  const auto dataDir = tmp / "data";
  {
    std::filesystem::create_directories(dataDir);
    engine::PreferenceStore store = engine::PreferenceStore::Open(dataDir / engine::PreferenceStore::kFileName);
    store.SetInt("money", 20000);
    store.SetInt("first_time_playing", 1);
    store.SetString("language", "english");
  }
  const std::string data = " --data-dir '" + dataDir.string() + "'";
  for (const char* script : {"buy_car_and_race.txt", "buy_car_later.txt"}) {
    Outcome o = RunDragrace(std::string("--script '") + DR_ASSETS_DIR + "/Scripts/" + script + "'" + data);
    EXPECT_EQ(o.code, 0) << script << "\n" << o.out;
    EXPECT_NE(o.out.find(std::string("script ") + script + ": passed"), std::string::npos) << o.out;
  }
  const engine::PreferenceStore store = engine::PreferenceStore::Open(dataDir / engine::PreferenceStore::kFileName);
  EXPECT_EQ(store.GetInt("coupe_released"), 1);
  EXPECT_EQ(store.GetInt("sedan_released"), 0);
  EXPECT_EQ(store.GetInt("selected_car"), 1);
  EXPECT_EQ(store.GetInt("selected_map"), 2);
  // 20,000 less the car, less the bet or plus the bet won.
  EXPECT_TRUE(store.GetInt("money") == 10500 || store.GetInt("money") == 11500) << store.GetInt("money");
  EXPECT_GT(store.GetFloat("best_time_coupe_2"), 0.0f);
  EXPECT_FALSE(store.HasKey("best_time_hatch_2") || store.HasKey("best_time_coupe_0"));
}

}  // namespace

namespace {

nlohmann::json RaceLine(const Outcome& o) { return nlohmann::json::parse(LastLine(o.out), nullptr, false); }

// Every race keeps its replay in the data folder; playing it again gives every time of the race
// again, to the last digit, on another data folder, and its seed; the slip and the coach come with
// the line.
TEST(CommandLineTest, AReplayOfARaceGivesEveryTimeAgain) {
  const test::TempFolder tmp("cli_replay");
  Outcome race = RunDragrace("--data-dir '" + (tmp / "a").string() + "' --headless --race --seed 7 --car 2 --map desert --shift good");
  ASSERT_EQ(race.code, 0) << race.out;
  const auto file = tmp / "a" / "replays" / "last.replay";
  ASSERT_TRUE(std::filesystem::exists(file)) << race.out;
  EXPECT_LT(std::filesystem::file_size(file), 8u * 1024u) << "a replay is a few KB";
  Outcome again = RunDragrace("--data-dir '" + (tmp / "b").string() + "' --replay '" + file.string() + "'");
  ASSERT_EQ(again.code, 0) << again.out;
  const auto first = RaceLine(race), second = RaceLine(again);
  ASSERT_FALSE(first.is_discarded() || second.is_discarded()) << race.out << again.out;
  for (const char* key : {"winner", "playerTime", "opponentTime", "playerMaxSpeed", "playerCar", "opponentCar", "map", "seed",
                          "shifts", "opponentShifts", "slip", "coach"})
    EXPECT_EQ(second[key].dump(), first[key].dump()) << key;
  EXPECT_EQ(second["seed"], 7) << "the race's own seed, kept in its replay";
  EXPECT_FALSE(std::filesystem::exists(tmp / "b" / "replays")) << "a replay is not recorded again";
  // The first finished run on a car and map is its best: its path is kept as the ghost to race.
  EXPECT_TRUE(std::filesystem::exists(tmp / "a" / "ghosts" / "sedan_0.ghost"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "b" / "ghosts")) << "a replay sets no best";

  // The slip's finish lies within the frame that ended the race, its marks in strip order.
  const auto& splits = first["slip"]["player"]["splits"];
  ASSERT_EQ(splits.size(), 6u);
  const double finish = splits[5]["time"].get<double>(), official = first["playerTime"].get<double>();
  EXPECT_LE(finish, official + 0.001);
  EXPECT_GT(finish, official - 1.0 / 60.0 - 0.001);
  for (std::size_t i = 1; i < splits.size(); ++i) EXPECT_GT(splits[i]["time"].get<double>(), splits[i - 1]["time"].get<double>());
  EXPECT_LE(splits[5]["speed"].get<double>(), first["playerMaxSpeed"].get<double>() + 0.1);
  // The coach has a best rpm for every gear but the top one and judges every shift of the player.
  EXPECT_EQ(first["coach"]["shifts"].size(), first["shifts"].size());
  EXPECT_FALSE(first["coach"]["bestRpm"].empty());
}

TEST(CommandLineTest, AReplayThatIsNoReplayIsRefused) {
  const test::TempFolder tmp("cli_bad_replay");
  Outcome race = RunDragrace("--data-dir '" + tmp.string() + "' --headless --race --seed 2");
  ASSERT_EQ(race.code, 0) << race.out;
  std::ifstream in(tmp / "replays" / "last.replay", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 40u);
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x01;
  const Case cases[] = {
      {"cut.replay", good.substr(0, good.size() / 2), "cut short"},
      {"flipped.replay", flipped, "checksum"},
      {"text.replay", "hello, this is not a race", "not a replay"},
  };
  for (const Case& c : cases) {
    std::ofstream(tmp / c.name, std::ios::binary) << c.bytes;
    Outcome o = RunDragrace("--replay '" + (tmp / c.name).string() + "'");
    EXPECT_EQ(o.code, 2) << c.name << "\n" << o.out;
    EXPECT_NE(o.out.find("cannot replay"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.name << "\n" << o.out;
  }
  Outcome missing = RunDragrace("--replay '" + (tmp / "nothing.replay").string() + "'");
  EXPECT_EQ(missing.code, 2) << missing.out;
  EXPECT_NE(missing.out.find("nothing.replay"), std::string::npos) << missing.out;
}

// The dyno prints one line per rpm step from idle to the limit and draws its chart.
TEST(CommandLineTest, TheDynoPrintsTheCurveAndDrawsItsChart) {
  const test::TempFolder tmp("cli_dyno");
  const auto chart = tmp / "dyno.png";
  Outcome o = RunDragrace("--data-dir '" + tmp.string() + "' --dyno --car 1 --levels 1,0,1,0,0 --chart '" + chart.string() + "'");
  ASSERT_EQ(o.code, 0) << o.out;
  const std::size_t header = o.out.find("rpm,torque_nm,power_kw\n");
  ASSERT_NE(header, std::string::npos) << o.out;
  std::istringstream lines(o.out.substr(header));
  std::string line;
  std::getline(lines, line);
  int rows = 0;
  double lastRpm = -1.0, peakPower = 0.0;
  while (std::getline(lines, line)) {
    double rpm = 0, torque = 0, power = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &rpm, &torque, &power), 3) << line;
    EXPECT_GT(rpm, lastRpm);
    EXPECT_NEAR(power, torque * rpm * 2.0 * 3.14159265 / 60000.0, 0.1 + power * 0.002) << line;
    lastRpm = rpm;
    peakPower = std::max(peakPower, power);
    ++rows;
  }
  EXPECT_GT(rows, 20);
  EXPECT_GT(peakPower, 20.0);
  std::ifstream png(chart, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  Outcome refused = RunDragrace("--dyno --car 1 --levels 99,0,0,0,0 --chart '" + chart.string() + "'");
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_NE(refused.out.find("has levels 0.."), std::string::npos) << refused.out;
}

}  // namespace
