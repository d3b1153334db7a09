/*
 * Keeps preferences as rows of key, kind and value in one SQLite table. Open checks the file, sets
 * up journalling, creates the table, loads the rows and prepares three statements; that order
 * matters, since the checks must come before the first write and the statements need the table.
 * Write, Delete and DeleteAll bind their arguments and share Run, which executes a statement and
 * readies it for reuse. A failed Open tells an unreadable file from an unavailable one, and
 * MoveAside clears the path for a fresh store.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "LogText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Stored in the kind column; the numbers are part of the file format.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Any single value read back is bounded by this, so a tampered file cannot make us allocate
// without limit. Comfortably above what Set accepts.
constexpr int kSqliteLengthLimit = 2 * 1024 * 1024;
constexpr int kBusyTimeoutMs = 2000;
constexpr int kLoggedBadRows = 5;

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsUnreadableCode(int rc) {
  // Extended codes keep the primary code in their low byte: 267, a form of SQLITE_CORRUPT, gives
  // 267 & 0xff = 11, which is SQLITE_CORRUPT itself.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_TOOBIG ||
         primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int rc) {
  // A failed open can leave no handle at all, for instance when memory runs out; the generic text
  // for the code is used then.
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// One row of the table turned into a value, or none when the row is malformed.
std::optional<std::pair<std::string, PreferenceValue>> DecodeRow(sqlite3_stmt* row) {
  // SQLite does not hold a column to its declared type, so the storage class of each column is
  // tested before its value is used.
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
    return std::nullopt;
  const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  // The length comes from column_bytes, called after column_text, so a key with a zero byte inside
  // is kept whole.
  std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  const int valueType = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int64(row, 1)) {
    case kInt: {
      if (valueType != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      // Stored integers have 64 bits: 2147483648 is one past the range and makes the row malformed
      // instead of wrapping to a negative number.
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return std::pair{std::move(key), PreferenceValue{static_cast<std::int32_t>(v)}};
    }
    case kFloat: {
      if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return std::nullopt;
      const double v = sqlite3_column_double(row, 2);
      // Infinity passes, as SetFloat refuses only NaN. A finite value such as 1e39 is above
      // FLT_MAX, and converting it to float would be undefined behaviour.
      if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > FLT_MAX)) return std::nullopt;
      return std::pair{std::move(key), PreferenceValue{static_cast<float>(v)}};
    }
    case kString: {
      if (valueType != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      std::string value(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
      return std::pair{std::move(key), PreferenceValue{std::move(value)}};
    }
    default:
      return std::nullopt;
  }
}

// Runs one statement that returns at most a text row; the text goes to `result` when given.
int Exec(sqlite3* db, const char* sql, std::string* result = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  // A failed prepare leaves `st` null, so there is nothing to finalize.
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && result != nullptr) {
    // Copied right away, because the next step or the finalize ends the life of SQLite's text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    *result = text != nullptr ? text : "";
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::filesystem::path& file) {
  OpenResult result;
  // Owned locally until the very end, so each early return closes the connection before the caller
  // can move the file.
  std::unique_ptr<SqliteStore> store(new SqliteStore());

  // Every failure below names the step, so the log says where the file went wrong.
  auto fail = [&](const char* step, int rc, bool schemaStep = false) {
    // SQLITE_ERROR is a generic code, so it counts against the file only in steps that depend on
    // its schema, such as a missing column. The caller moves an Unreadable file aside but leaves
    // an Unavailable one, for example a locked database, where it is.
    result.status = (IsUnreadableCode(rc) || (schemaStep && (rc & 0xff) == SQLITE_ERROR))
                        ? OpenStatus::Unreadable
                        : OpenStatus::Unavailable;
    result.message = std::string(step) + ": " + Describe(store->m_db, rc);
    result.rows.clear();
    return std::move(result);
  };

  int rc = sqlite3_open_v2(file.c_str(), &store->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // A failed open usually still yields a handle; the store's destructor closes it.
  if (rc != SQLITE_OK) return fail("opening", rc);
  sqlite3_extended_result_codes(store->m_db, 1);
  // The longest accepted key and string add up to 65,536 + 1,048,576 = 1,114,112 bytes, well below
  // this limit of 2,097,152.
  sqlite3_limit(store->m_db, SQLITE_LIMIT_LENGTH, kSqliteLengthLimit);
  // A lock held by another connection is waited on for up to two seconds before a statement fails
  // as busy.
  sqlite3_busy_timeout(store->m_db, kBusyTimeoutMs);
  // The file may come from anywhere: no writable schema tricks, no functions from its schema.
  sqlite3_db_config(store->m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(store->m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

  // Nothing is written before the file is known to be ours: a foreign file moved aside must
  // keep its bytes.
  std::string check;
  if ((rc = Exec(store->m_db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail("checking the file", rc);
  // The check can succeed as a statement and still report damage: it returns "ok" or rows
  // describing problems, of which Exec keeps the first.
  if (check != "ok") {
    result.status = OpenStatus::Unreadable;
    result.message = "checking the file: " + check;
    return result;
  }
  std::string others;
  // A new, empty file counts 0 and passes. The second name is the index SQLite creates by itself
  // for the table's text primary key.
  rc = Exec(store->m_db,
            "SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('preferences', 'sqlite_autoindex_preferences_1')",
            &others);
  if (rc != SQLITE_OK) return fail("reading the schema", rc, true);
  if (others != "0") {
    result.status = OpenStatus::Unreadable;
    result.message = "the file holds other tables: not a preference store";
    return result;
  }
  // LIMIT 0 reads no rows but still makes SQLite resolve the table and its three columns. A
  // missing table is normal for a new file and shares its code with other schema errors, so the
  // message text tells them apart.
  if ((rc = Exec(store->m_db, "SELECT key, kind, value FROM preferences LIMIT 0")) != SQLITE_OK &&
      std::string_view(sqlite3_errmsg(store->m_db)).find("no such table") == std::string_view::npos)
    return fail("reading the table", rc, true);

  std::string mode;
  if ((rc = Exec(store->m_db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail("setting the journal mode", rc);
  if (mode != "wal")
    Log::Warning("Preference store " + file.string() + ": no WAL journal (\"" + mode +
                 "\"), using a rollback journal with full syncs");
  // FULL makes each commit survive a power cut, not only a killed process.
  if ((rc = Exec(store->m_db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail("setting synchronous commits", rc);

  // `value` has no declared type, so SQLite keeps integers, floats and text as they were bound,
  // which DecodeRow relies on.
  rc = Exec(store->m_db,
            "CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value)");
  if (rc != SQLITE_OK) return fail("creating the table", rc, true);

  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(store->m_db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr);
  if (rc != SQLITE_OK) return fail("reading the table", rc, true);
  // Counts past the logging limit: eight bad rows give five single warnings and then one that
  // states 8.
  int badRows = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (auto row = DecodeRow(select)) {
      result.rows.push_back(std::move(*row));
    } else if (++badRows <= kLoggedBadRows) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      Log::Warning("Preference store " + file.string() + ": skipping the malformed value of key " +
                   LogText(key != nullptr ? key : "", 80));
    }
  }
  sqlite3_finalize(select);
  // The loop also ends on an error; `fail` then drops the rows read so far, so a partial set is
  // never returned.
  if (rc != SQLITE_DONE) return fail("reading the table", rc, true);
  if (badRows > kLoggedBadRows)
    Log::Warning("Preference store " + file.string() + ": skipped " + std::to_string(badRows) +
                 " malformed values in all");

  const char* upsert =
      "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  if ((rc = sqlite3_prepare_v2(store->m_db, upsert, -1, &store->m_upsert, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(store->m_db, "DELETE FROM preferences WHERE key = ?1", -1, &store->m_delete, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(store->m_db, "DELETE FROM preferences", -1, &store->m_deleteAll, nullptr)) != SQLITE_OK)
    return fail("preparing writes", rc, true);

  result.status = OpenStatus::Ok;
  result.store = std::move(store);
  return result;
}

Result<std::filesystem::path> SqliteStore::MoveAside(const std::filesystem::path& file) {
  using Outcome = Result<std::filesystem::path>;
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  std::error_code ec;
  std::string target = base;
  // Tries the base name, then "-2" up to "-100", and gives up after that. The "-wal" name is
  // tested too, since a companion renamed below would replace a file already there.
  for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-wal", ec); ++n) {
    if (n > 100) return Outcome::Fail("no free name beside " + base);
    target = base + "-" + std::to_string(n);
  }
  // The main file goes first: if this fails, nothing has moved and the journal is still beside its
  // database.
  std::filesystem::rename(file, target, ec);
  if (ec) return Outcome::Fail(ec.message());
  // The journal belongs to the bad file: it goes with it, so a fresh store never replays it.
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = file.string() + suffix;
    if (std::filesystem::exists(companion, ec)) {
      // Suffixes follow the new name, so the moved database keeps its journal under the name
      // SQLite looks for.
      std::filesystem::rename(companion, target + suffix, ec);
      if (ec) std::filesystem::remove(companion, ec);
    }
  }
  return Outcome::Ok(target);
}

SqliteStore::~SqliteStore() {
  // Statements go before the connection, because close_v2 puts off the real close while any of
  // them is left.
  sqlite3_finalize(m_upsert);
  sqlite3_finalize(m_delete);
  sqlite3_finalize(m_deleteAll);
  sqlite3_close_v2(m_db);
}

Result<void> SqliteStore::Write(std::string_view key, const PreferenceValue& value) {
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's text must stay
  // alive until Run clears the bindings. The size fits an int because PreferenceStore::Set limits
  // keys to 64 KiB.
  sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(m_upsert, 2, kInt);
    sqlite3_bind_int(m_upsert, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(m_upsert, 2, kFloat);
    sqlite3_bind_double(m_upsert, 3, *f);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(m_upsert, 2, kString);
    sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return Run(m_upsert);
}

Result<void> SqliteStore::Delete(std::string_view key) {
  sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return Run(m_delete);
}

Result<void> SqliteStore::DeleteAll() { return Run(m_deleteAll); }

Result<void> SqliteStore::Run(sqlite3_stmt* statement) {
  // No transaction is open around the statement, so it commits by itself and SQLITE_DONE means the
  // change is in the file.
  const int rc = sqlite3_step(statement);
  // Described before the reset, which would replace the error message.
  Result<void> outcome = rc == SQLITE_DONE ? Result<void>::Ok() : Result<void>::Fail(Describe(m_db, rc));
  // A reset makes the statement ready to run again but keeps its bindings, so these are cleared
  // separately to drop the pointers to the caller's text.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return outcome;
}

}  // namespace engine
