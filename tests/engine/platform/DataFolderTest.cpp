/*
 * Checks where the data folder is placed and how it is created. Resolve takes an override first,
 * then an absolute XDG_DATA_HOME, then .local/share under HOME, and last the account's own home
 * folder. Ensure creates the resolved folder and hands back either its path or an error text. The
 * tests change process-wide environment variables through ScopedEnv, so they must not run in
 * parallel threads.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationInfo.h"

namespace engine {
namespace {

using test::ScopedEnv;
using ::test::TempFolder;

// One environment and the folder it must give. An absent optional means the variable is unset,
// which is distinct from set but empty.
struct XdgCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::string expected;
};

class DataFolderXdgTest : public ::testing::TestWithParam<XdgCase> {};

// Sets or clears both variables in every case, so the environment of the machine running the tests
// cannot change the result.
TEST_P(DataFolderXdgTest, ResolvesUnderTheUsersDataFolder) {
  const XdgCase& c = GetParam();
  ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(DataFolder().Resolve(), std::filesystem::path(c.expected));
}

// An empty or relative XDG value counts as unset: "data" leads to the folder under HOME. Dots are
// folded, so /home/ana/../bea becomes /home/bea.
INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderXdgTest,
    ::testing::Values(
        XdgCase{"xdg_set", "/xdg/data", "/home/ana", "/xdg/data/dragrace"},
        XdgCase{"xdg_trailing_slash", "/xdg/data/", "/home/ana", "/xdg/data/dragrace"},
        XdgCase{"xdg_unset", std::nullopt, "/home/ana", "/home/ana/.local/share/dragrace"},
        XdgCase{"xdg_empty", "", "/home/ana", "/home/ana/.local/share/dragrace"},
        XdgCase{"xdg_relative_is_ignored", "data", "/home/ana", "/home/ana/.local/share/dragrace"},
        XdgCase{"home_with_dots", std::nullopt, "/home/ana/../bea", "/home/bea/.local/share/dragrace"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderTest, TheApplicationFolderIsTheConfiguredName) {
  ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
  EXPECT_EQ(DataFolder("other_game").Resolve(), std::filesystem::path("/xdg/other_game"));
}

TEST(DataFolderTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const std::filesystem::path dir = DataFolder().Resolve();
  ASSERT_FALSE(dir.empty());  // every account the tests run under has a passwd entry
  // The real home folder differs between machines, so only the shape and the last two parts of the
  // path are checked.
  EXPECT_TRUE(dir.is_absolute());
  EXPECT_EQ(dir.filename(), "dragrace");
  EXPECT_EQ(dir.parent_path().filename(), "share");
}

TEST(DataFolderTest, TheOverrideWinsAndIsUsedAsGiven) {
  ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
  DataFolder folder;
  folder.SetOverride("/games/saves/");
  EXPECT_TRUE(folder.hasOverride());
  // No application name is added to an override. The trailing slash must be gone, because
  // std::filesystem::path treats "/games/saves/" and "/games/saves" as different.
  EXPECT_EQ(folder.Resolve(), std::filesystem::path("/games/saves"));
  // An empty override removes the earlier one, and the environment decides again.
  folder.SetOverride("");
  EXPECT_FALSE(folder.hasOverride());
  EXPECT_EQ(folder.Resolve(), std::filesystem::path("/xdg/dragrace"));
}

TEST(DataFolderTest, ARelativeOverrideIsTakenFromTheCurrentFolderAtOnce) {
  DataFolder folder;
  folder.SetOverride("saves/./run1");
  EXPECT_EQ(folder.Resolve(), std::filesystem::current_path() / "saves" / "run1");
}

TEST(DataFolderTest, EnsureCreatesTheFolderOnDemand) {
  TempFolder dir;
  ScopedEnv xdg("XDG_DATA_HOME", dir.path().string());
  DataFolder folder;
  EXPECT_FALSE(std::filesystem::exists(dir / "dragrace"));  // resolving alone creates nothing
  const auto ensured = folder.Ensure();
  ASSERT_TRUE(ensured) << ensured.Error();
  EXPECT_EQ(*ensured, dir / "dragrace");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "dragrace"));
  const auto again = folder.Ensure();  // an existing folder is fine
  ASSERT_TRUE(again) << again.Error();
  EXPECT_EQ(*again, *ensured);
}

TEST(DataFolderTest, EnsureReportsAFolderThatCannotBeCreated) {
  TempFolder dir;
  DataFolder folder;
  // This also writes the plain file "file", which the second half of the test uses.
  folder.SetOverride(test::UnmakeableFolder(dir));
  LogCapture log;
  const auto underAFile = folder.Ensure();
  ASSERT_FALSE(underAFile);
  // A result of 0 from rfind with start 0 means the message begins with this text; the reason
  // after it may vary.
  EXPECT_EQ(underAFile.Error().rfind("Cannot create the data folder " + (dir / "file" / "data").string(), 0), 0u)
      << underAFile.Error();

  folder.SetOverride(dir / "file");  // exists, but is no folder
  const auto aFile = folder.Ensure();
  ASSERT_FALSE(aFile);
  EXPECT_EQ(aFile.Error().rfind("Cannot create the data folder " + (dir / "file").string(), 0), 0u) << aFile.Error();
  EXPECT_TRUE(log.lines().empty());  // the caller decides what to log
}

}  // namespace
}  // namespace engine
