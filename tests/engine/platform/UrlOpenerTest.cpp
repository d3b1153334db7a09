/*
 * Checks which addresses UrlOpener accepts, what it hands to its launcher and what it logs, then
 * the real launch through xdg-open. The policy tests inject FakeLauncher and look at what it
 * recorded. The launch tests point PATH at a temporary folder, so an installed xdg-open is not
 * found there.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::ScopedEnv;
using ::test::TempFolder;

// Records what would have been opened, so no browser starts.
struct FakeLauncher {
  std::vector<std::string> opened;
  bool succeed = true;
  UrlOpener Opener() {
    // The lambda keeps a pointer to this launcher, so the launcher must stay in place for as long
    // as the opener is used.
    return UrlOpener([this](const std::string& url) {
      // Recorded before the result is chosen, so a failing launch leaves its address here too.
      opened.push_back(url);
      return succeed ? Result<void>::Ok() : Result<void>::Fail("no browser here");
    });
  }
};

TEST(UrlOpenerTest, AcceptsOnlyWebAddresses) {
  const std::pair<std::string, bool> cases[] = {
      {"https://play.google.com/store/apps/details?id=com.studio.dragrace", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Path", true},
      {"https://user@example.com:8080/a%20b#top", true},
      {"https://[::1]/", true},
      {"market://details?id=com.studio.dragrace", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https:example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@/path", false},
      {"https://:80/", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"https://example.com/\"quoted\"", false},
      {"https://ex\xc3\xa4mple.com", false},
      {"-https://example.com", false},
      {"", false},
      {"https://example.com/" + std::string(UrlOpener::kMaxUrlBytes, 'a'), false},
  };
  for (const auto& [url, accepted] : cases) EXPECT_EQ(UrlOpener::IsAcceptable(url), accepted) << url;
}

TEST(UrlOpenerTest, RefusedAddressesNeverReachTheLauncher) {
  FakeLauncher launcher;
  UrlOpener opener = launcher.Opener();
  LogCapture log;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("market://details?id=x"));
  EXPECT_TRUE(launcher.opened.empty());
  // One warning for each refused address.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "only http and https"));
}

TEST(UrlOpenerTest, AcceptedAddressesArePassedUnchanged) {
  FakeLauncher launcher;
  UrlOpener opener = launcher.Opener();
  // Full of characters that a shell would act on; they must come through unescaped and unquoted.
  const std::string url = "https://example.com/?q=$(touch%20x);a&b='c'";
  EXPECT_TRUE(opener.Open(url));
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened[0], url);
}

TEST(UrlOpenerTest, AFailingLauncherIsLogged) {
  FakeLauncher launcher;
  launcher.succeed = false;
  UrlOpener opener = launcher.Opener();
  LogCapture log;
  // The address is acceptable, so this false comes from the launcher, whose own message must reach
  // the log.
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no browser here"));
}

// xdg-open is replaced by a script on PATH that writes down its arguments: the address must
// arrive as one argument, untouched by any shell.
TEST(UrlOpenerTest, XdgOpenGetsTheAddressAsItsOnlyArgument) {
  TempFolder dir;
  const std::filesystem::path out = dir / "args.txt";
  const std::filesystem::path script = dir / "xdg-open";
  // The arguments go to a .tmp file that is then renamed, so args.txt is complete as soon as it
  // exists. mv needs its full path because PATH will hold nothing but this folder.
  test::WriteFile(script, "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                              out.string() + ".tmp' && /bin/mv '" + out.string() + ".tmp' '" + out.string() + "'\n");
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  ScopedEnv path("PATH", dir.path().string());

  const std::string url = "https://example.com/?q=$(touch%20pwned);rm&x='y'*";
  const Result<void> launched = UrlOpener::LaunchWithXdgOpen(url);
  ASSERT_TRUE(launched) << launched.Error();
  // The script runs detached; wait (boundedly) for it to finish writing.
  for (int i = 0; i < 2000 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The first line is the argument count; an address split at a special character would raise it.
  EXPECT_EQ(test::ReadFile(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST(UrlOpenerTest, AMissingXdgOpenIsAnError) {
  TempFolder dir;
  // The folder is empty, so the search for xdg-open finds nothing.
  ScopedEnv path("PATH", dir.path().string());
  const Result<void> launched = UrlOpener::LaunchWithXdgOpen("https://example.com");
  EXPECT_FALSE(launched);
  EXPECT_NE(launched.Error().find("not found"), std::string::npos) << launched.Error();
}

TEST(UrlOpenerTest, AnXdgOpenThatCannotRunIsAnError) {
  TempFolder dir;
  // The file is found and executable, but only its first bytes look like a program, so running it
  // is what fails. The literal is split because E is a hex digit and would otherwise join the \x7f
  // escape.
  test::WriteFile(dir / "xdg-open", "\x7f" "ELF broken");
  ASSERT_EQ(chmod((dir / "xdg-open").c_str(), 0755), 0);
  ScopedEnv path("PATH", dir.path().string());
  const Result<void> launched = UrlOpener::LaunchWithXdgOpen("https://example.com");
  EXPECT_FALSE(launched);
  EXPECT_NE(launched.Error().find("cannot run"), std::string::npos) << launched.Error();
}

}  // namespace
}  // namespace engine
