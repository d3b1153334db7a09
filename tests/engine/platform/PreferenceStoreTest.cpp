/*
 * Checks that the preference store keeps typed values in an SQLite file and works in memory when
 * it has no usable file. Most tests write through one store, let it close, and read through a
 * second one on the same path, so the values must have gone through the file. Raw SQL is used
 * where a test needs rows that the store itself would not write. LogCapture is created just before
 * the step under test, so its counts cover that step alone.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

using ::test::TempFolder;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return m_dir / "preferences.sqlite"; }
  // Opens a new store on the same file without closing earlier ones. A test that wants the old
  // store closed first must end its scope.
  PreferenceStore Reopen() { return PreferenceStore::Open(file()); }

  // Runs raw SQL on the store file, as a tampering tool or an older build would.
  void RawSql(const std::string& sql) {
    // The message is copied before sqlite3_free releases it, and the database is closed before the
    // last check, because a failing ASSERT leaves the function at once.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  // Counts the rows in the file itself, including those the store skips on loading. It gives -1 if
  // any step fails, which cannot be confused with an empty table. Finalize and close accept null,
  // so both can run after a failure.
  int RawRowCount() {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int count = -1;
    if (sqlite3_open(file().c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      count = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return count;
  }

  // GoogleTest builds a new fixture for each test, so no test sees another's file.
  TempFolder m_dir;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveAReopen) {
  // The explicit length keeps the NUL; without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  {
    // This scope closes the first store, so everything read below comes from the file.
    PreferenceStore store = Reopen();
    ASSERT_TRUE(store.persistent());
    store.SetInt("money", 700);
    // The limits of the integer type, together with the smallest and the infinite float below,
    // would show any narrowing or rounding on the way to the file and back.
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetFloat("musics_volume", 0.35f);
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("huge", std::numeric_limits<float>::infinity());
    store.SetString("language", "portuguese");
    store.SetString("utf8", "ol\xc3\xa1 \xe2\x82\xac");
    store.SetString("nul", withNul);
    store.SetString("empty", "");
    // An empty key is a key like any other.
    store.SetInt("", 5);
    store.SetInt(withNul, 9);
  }
  PreferenceStore store = Reopen();
  // One entry for each of the twelve distinct keys set above.
  EXPECT_EQ(store.size(), 12u);
  EXPECT_EQ(store.GetInt("money"), 700);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetFloat("musics_volume"), 0.35f);
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetString("language"), "portuguese");
  EXPECT_EQ(store.GetString("utf8"), "ol\xc3\xa1 \xe2\x82\xac");
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value, so the default must not replace it.
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_EQ(store.GetInt(""), 5);
  EXPECT_EQ(store.GetInt(withNul), 9);
  EXPECT_FALSE(store.HasKey("a"));  // the key with a NUL is not cut at it
}

// The getters cannot tell an absent key from a stored zero or empty string; HasKey and Find can.
TEST_F(PreferenceStoreTest, AbsentKeysReadAsZeroEmptyOrTheGivenDefault) {
  PreferenceStore store = Reopen();
  EXPECT_FALSE(store.HasKey("first_time_playing"));
  EXPECT_EQ(store.GetInt("first_time_playing"), 0);
  EXPECT_EQ(store.GetFloat("sounds_volume"), 0.0f);
  EXPECT_EQ(store.GetString("language"), "");
  EXPECT_EQ(store.GetInt("selected_car", -1), -1);
  EXPECT_EQ(store.GetFloat("sounds_volume", 1.0f), 1.0f);
  EXPECT_EQ(store.GetString("language", "english"), "english");
  EXPECT_FALSE(store.Find("language").has_value());
}

TEST_F(PreferenceStoreTest, OverwritesAndDeletesAreWrittenThrough) {
  {
    PreferenceStore store = Reopen();
    store.SetInt("money", 700);
    store.SetInt("money", 1200);
    store.SetFloat("zero", 0.0f);
    store.SetFloat("zero", -0.0f);  // equal to 0.0 as a float, but a different value to keep
    store.SetInt("gone", 1);
    store.SetString("kept", "x");
    store.DeleteKey("gone");
    // Deleting a key that does not exist must do no harm to the others.
    store.DeleteKey("never_there");
    store.SetInt("changes_type", 3);
    // A key holds one value of one type: the string replaces the integer, which then reads as 0.
    store.SetString("changes_type", "three");
  }
  PreferenceStore store = Reopen();
  EXPECT_EQ(store.GetInt("money"), 1200);
  // Comparing with == would pass for either zero, so the sign bit is checked.
  EXPECT_TRUE(std::signbit(store.GetFloat("zero")));
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetString("kept"), "x");
  EXPECT_EQ(store.GetString("changes_type"), "three");
  EXPECT_EQ(store.GetInt("changes_type"), 0);

  store.DeleteAll();
  EXPECT_EQ(store.size(), 0u);
  // The first store is still open here, so DeleteAll must reach the file at once and not only on
  // closing.
  EXPECT_EQ(Reopen().size(), 0u);
}

// A value read as another type than stored reads as absent for that type; HasKey still sees it.
TEST_F(PreferenceStoreTest, ReadingAnotherTypeGivesTheAbsentValue) {
  struct Case {
    const char* key;
    PreferenceValue stored;
  };
  // The stored column repeats what is written below, so each key can be checked against the types
  // it does not hold.
  const Case cases[] = {{"int", std::int32_t{42}}, {"float", 2.5f}, {"string", std::string("12")}};
  {
    PreferenceStore store = Reopen();
    store.SetInt("int", 42);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "12");
  }
  PreferenceStore store = Reopen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    // Compares both the type and the value held by the variant.
    EXPECT_EQ(store.Find(c.key), c.stored);
    const bool isInt = std::holds_alternative<std::int32_t>(c.stored);
    const bool isFloat = std::holds_alternative<float>(c.stored);
    const bool isString = std::holds_alternative<std::string>(c.stored);
    // No conversion is tried: the string "12" reads as the integer 0, or as 7 when that is the
    // default given, and 2.5 is not cut to 2.
    if (!isInt) {
      EXPECT_EQ(store.GetInt(c.key), 0);
      EXPECT_EQ(store.GetInt(c.key, 7), 7);
    }
    if (!isFloat) {
      EXPECT_EQ(store.GetFloat(c.key), 0.0f);
      EXPECT_EQ(store.GetFloat(c.key, 1.0f), 1.0f);
    }
    if (!isString) {
      EXPECT_EQ(store.GetString(c.key), "");
      EXPECT_EQ(store.GetString(c.key, "d"), "d");
    }
  }
}

// Tries three writes that must be refused: a NaN, a string one byte over the limit and a key one
// byte over its limit. Each logs one error.
TEST_F(PreferenceStoreTest, RefusedValuesLeaveTheOldValueAndLogAnError) {
  PreferenceStore store = Reopen();
  store.SetFloat("volume", 0.5f);
  store.SetString("name", "old");
  LogCapture log;
  store.SetFloat("volume", std::nanf(""));
  store.SetString("name", std::string(PreferenceStore::kMaxStringBytes + 1, 'x'));
  store.SetInt(std::string(PreferenceStore::kMaxKeyBytes + 1, 'k'), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  // Still only "volume" and "name": the overlong key was not added, not even shortened.
  EXPECT_EQ(store.size(), 2u);

  // Read from the file as well, since a refused value could be kept out of memory and still be
  // written.
  PreferenceStore reopened = Reopen();
  EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
  EXPECT_EQ(reopened.GetString("name"), "old");
}

// The other side of the limit: exactly kMaxStringBytes is accepted, and one byte more is refused
// in the test above.
TEST_F(PreferenceStoreTest, TheLongestAcceptedStringRoundTrips) {
  const std::string big(PreferenceStore::kMaxStringBytes, 'v');
  Reopen().SetString("big", big);
  EXPECT_EQ(Reopen().GetString("big"), big);
}

// Rows this build cannot read are skipped with a warning and stay in the file untouched.
TEST_F(PreferenceStoreTest, MalformedRowsAreSkippedAndKept) {
  // The temporary store closes here, before the raw SQL changes the file.
  Reopen().SetInt("money", 900);
  // The second column is the kind: 0 integer, 1 float, 2 string. Each row breaks its kind in its
  // own way: 1099511627776 is 2^40 and does not fit 32 bits, 1e300 is too large for a float, and
  // kind 9 is not known.
  RawSql(
      "INSERT INTO preferences VALUES ('text_as_int', 0, 'abc'), ('too_big', 0, 1099511627776), "
      "('unknown_kind', 9, 1), ('null_float', 1, NULL), ('int_as_string', 2, 5), "
      "('float_beyond_range', 1, 1e300)");
  LogCapture log;
  PreferenceStore store = Reopen();
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("money"), 900);
  // Only money is loaded; the skipped rows do not count.
  EXPECT_EQ(store.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "text_as_int"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "int_as_string"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped 6 malformed values"));  // the sixth is not named
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  store.SetInt("money", 950);
  // One row for money and the six skipped ones. Writing money again must update its own row and
  // not rewrite the table from memory, which would lose the others.
  EXPECT_EQ(RawRowCount(), 7);
}

// A plain file stands where the folder should be, so no database can be opened there. The store
// must still work for this run and leave that file alone.
TEST_F(PreferenceStoreTest, AnUnusableLocationFallsBackToMemory) {
  test::WriteFile(m_dir / "not_a_folder", "x");
  LogCapture log;
  PreferenceStore store = PreferenceStore::Open(m_dir / "not_a_folder" / "preferences.sqlite");
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
  store.SetInt("money", 10);
  EXPECT_EQ(store.GetInt("money"), 10);
  EXPECT_EQ(test::ReadFile(m_dir / "not_a_folder"), "x");
}

TEST(PreferenceStoreMemoryTest, InMemoryStoreWorksWithoutAFile) {
  PreferenceStore store;
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(store.path().empty());
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "three");
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetFloat("b"), 2.0f);
  EXPECT_EQ(store.GetString("c"), "three");
  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  // The values go along with the move; the old object is not used again.
  PreferenceStore moved = std::move(store);
  EXPECT_EQ(moved.GetString("c"), "three");
}

TEST(PreferenceStoreFolderTest, OpenInCreatesTheDataFolder) {
  TempFolder dir;
  DataFolder folder;
  folder.SetOverride(dir / "nested" / "data");
  {
    // The override has two levels that do not exist yet, and OpenIn must create both before
    // opening the file.
    PreferenceStore store = PreferenceStore::OpenIn(folder);
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(store.path(), dir / "nested" / "data" / "preferences.sqlite");
    store.SetInt("money", 3);
  }
  // The temporary store reads what the closed one wrote, so both found the same file.
  EXPECT_EQ(PreferenceStore::OpenIn(folder).GetInt("money"), 3);
}

TEST(PreferenceStoreFolderTest, AFolderThatCannotBeMadeGivesAStoreInMemoryAndSaysWhy) {
  TempFolder dir;
  DataFolder folder;
  folder.SetOverride(test::UnmakeableFolder(dir));
  LogCapture log;
  PreferenceStore store = PreferenceStore::OpenIn(folder);
  EXPECT_FALSE(store.persistent());
  // Exactly two errors in this order: first the folder's own reason, then what it means for the
  // preferences.
  ASSERT_EQ(log.lines().size(), 2u);
  // Only the start is compared, since the rest of the text is the system's reason.
  EXPECT_EQ(log.lines()[0].message.rfind("Cannot create the data folder " + (dir / "file" / "data").string(), 0), 0u)
      << log.lines()[0].message;
  EXPECT_EQ(log.lines()[1].message,
            "No data folder for the preference store; preferences are kept in memory for this run");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
