// A store file that is no usable database is moved aside, bytes intact, and a fresh store is used.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

using ::test::TempFolder;

// The bytes of a healthy store of several pages, closed (so its journal is folded in).
std::string HealthyStoreBytes() {
  // The bytes are returned as a string, so the scratch folder is not needed afterwards.
  TempFolder scratch;
  {
    PreferenceStore store = PreferenceStore::Open(scratch / "p.sqlite");
    // 300 values of 200 bytes are at least 60000 bytes, enough to spread over many pages, so the
    // cases can cut or overwrite the middle of the file.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
  }
  return test::ReadFile(scratch / "p.sqlite");
}

// A real SQLite database, but not ours.
std::string ForeignDatabaseBytes(const std::string& createTable) {
  // Builds the file with plain SQLite calls rather than the store, so its layout is whatever
  // createTable says.
  TempFolder scratch;
  sqlite3* db = nullptr;
  sqlite3_open((scratch / "f.sqlite").c_str(), &db);
  sqlite3_exec(db, createTable.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return test::ReadFile(scratch / "f.sqlite");
}

// Gives the same bytes on every run, so a failure can be repeated. The unsigned arithmetic wraps
// at 32 bits, which is well defined.
std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    // Takes the top byte, since the low bits of such a generator repeat after short periods.
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Finds the main files that were moved aside. Names ending in -wal or -shm are companions of a
// database, and counting them would make one moved store look like several.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("preferences.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  }
  return found;
}

struct CorruptCase {
  const char* name;
  // A function rather than a string, so the bytes are built when the case runs and not when the
  // tests are registered.
  std::function<std::string()> bytes;
};

class PreferenceCorruptionTest : public ::testing::TestWithParam<CorruptCase> {};

// Opens a damaged file, writes to the store that replaces it, then opens the file again. It checks
// both halves of the promise: the old bytes are kept and the new store works.
TEST_P(PreferenceCorruptionTest, IsMovedAsideAndAFreshStoreIsUsed) {
  TempFolder dir;
  const std::filesystem::path file = dir / "preferences.sqlite";
  const std::string original = GetParam().bytes();
  test::WriteFile(file, original);

  {
    // The inner scope closes the store, so the second Open below reads money from the file.
    LogCapture log;
    PreferenceStore store = PreferenceStore::Open(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.size(), 0u);
    store.SetInt("money", 700);
  }

  const auto moved = MovedAside(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  // Compares inside EXPECT_TRUE so that a failure prints this message and not thousands of raw
  // bytes.
  EXPECT_TRUE(test::ReadFile(moved[0]) == original) << "the moved file differs from the original";

  // A new capture, so the errors of the first Open do not count. The replacement must open without
  // any.
  LogCapture log;
  PreferenceStore store = PreferenceStore::Open(file);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(store.GetInt("money"), 700);
}

// The cases range from files with no SQLite header to valid databases with the wrong tables. The
// header string needs its explicit length of 16 to keep the final NUL; with 8176 bytes of garbage
// it makes 8192.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceCorruptionTest,
    ::testing::Values(
        CorruptCase{"text", [] { return std::string("money=700\nthis is not a database\n"); }},
        CorruptCase{"garbage", [] { return Garbage(8192); }},
        CorruptCase{"header_then_garbage", [] { return std::string("SQLite format 3\0", 16) + Garbage(8176); }},
        CorruptCase{"truncated_to_half", [] { std::string b = HealthyStoreBytes(); return b.substr(0, b.size() / 2); }},
        CorruptCase{"truncated_inside_first_page", [] { return HealthyStoreBytes().substr(0, 1000); }},
        CorruptCase{"page_overwritten", [] {
          // Replaces bytes 4096 to 8191 and leaves the length and the header as they were, so the
          // damage shows only past the start of the file.
          std::string b = HealthyStoreBytes();
          const std::string junk = Garbage(4096);
          return b.replace(4096, 4096, junk);
        }},
        CorruptCase{"foreign_table_layout", [] { return ForeignDatabaseBytes("CREATE TABLE preferences (name TEXT, data BLOB)"); }},
        CorruptCase{"another_programs_database", [] { return ForeignDatabaseBytes("CREATE TABLE scores (name TEXT, points INT)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// SQLite takes a file of zero length as a new, empty database, so nothing is lost and nothing
// needs moving.
TEST(PreferenceCorruptionEdgeTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
  TempFolder dir;
  test::WriteFile(dir / "preferences.sqlite", "");
  LogCapture log;
  PreferenceStore store = PreferenceStore::Open(dir / "preferences.sqlite");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(MovedAside(dir.path()).empty());
}

TEST(PreferenceCorruptionEdgeTest, AGarbageJournalBesideAGoodStoreIsIgnored) {
  TempFolder dir;
  const std::filesystem::path file = dir / "preferences.sqlite";
  // The temporary store closes at the end of this statement, so the garbage written next is not
  // touched by an open connection.
  PreferenceStore::Open(file).SetInt("money", 1500);
  test::WriteFile(file.string() + "-wal", Garbage(10000));
  LogCapture log;
  PreferenceStore store = PreferenceStore::Open(file);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(store.GetInt("money"), 1500);
  EXPECT_TRUE(MovedAside(dir.path()).empty());
}

// A tampered value beyond what any Set accepts is not read into memory whole.
TEST(PreferenceCorruptionEdgeTest, AnOversizedValueIsNotLoaded) {
  TempFolder dir;
  const std::filesystem::path file = dir / "preferences.sqlite";
  PreferenceStore::Open(file).SetInt("money", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Kind 2 is a string. The CAST makes the 8000000 zero bytes count as text, so the row has the
  // right type and only its size is wrong.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO preferences VALUES ('huge', 2, CAST(zeroblob(8000000) AS TEXT))", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  LogCapture log;
  PreferenceStore store = PreferenceStore::Open(file);
  EXPECT_TRUE(store.persistent());
  EXPECT_FALSE(store.HasKey("huge"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
  // Such a value condemns the whole file, unlike a malformed row, which is only skipped.
  ASSERT_EQ(MovedAside(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace engine
