// The executable's modes end with the exit codes and last lines their users rely on.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
};

// Runs dragrace with `args` (already quoted for the shell), standard error folded into the output.
Outcome RunDragrace(const std::string& args) {
  Outcome o;
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + DR_DRAGRACE + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return o;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) o.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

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
  ASSERT_FALSE(j["shifts"].empty());
  EXPECT_EQ(j["shifts"][0]["gear"], 2);
  EXPECT_TRUE(j["shifts"][0].contains("quality") && j["shifts"][0].contains("rpm") && j["shifts"][0].contains("time"));
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAMessage) {
  struct Case {
    const char* args;
    int code;
    const char* says;
  };
  for (Case c : {Case{"--headless --strip --car 42", 1, "there is no car 42"},
                 Case{"--headless --strip --levels 1,2", 2, "--levels takes five whole numbers"},
                 Case{"--headless --strip --shift perfect", 2, "--shift takes nice, good or bad"},
                 Case{"--headless --demo nothing", 2, "unknown demo"},
                 Case{"--screenshot", 2, "--screenshot takes a file"}}) {
    Outcome o = RunDragrace(c.args);
    EXPECT_EQ(o.code, c.code) << c.args << "\n" << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.args << "\n" << o.out;
  }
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

}  // namespace
