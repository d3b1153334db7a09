#pragma once
// The SQLite file behind a PreferenceStore: one table of (key, kind, value) rows, opened in WAL
// mode with full synchronous commits, so each write is durable once it returns.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore {
 public:
  enum class OpenStatus {
    Ok,
    /// The file is there but is no usable store (garbage, truncated, foreign layout).
    Unreadable,
    /// The file cannot be opened or written (missing folder, permissions, disk, lock).
    Unavailable,
  };

  struct OpenResult {
    OpenStatus status = OpenStatus::Unavailable;
    std::unique_ptr<SqliteStore> store;
    /// Every well-formed row; malformed rows are skipped with a warning and left in the file.
    std::vector<std::pair<std::string, PreferenceValue>> rows;
    /// What went wrong, for the log, when status is not Ok.
    std::string message;
  };

  static OpenResult Open(const std::filesystem::path& file);
  /// Renames the file and its journal companions with a ".corrupt-<time>" suffix. Gives the new
  /// name of the main file; when renaming fails the file is left alone.
  static Result<std::filesystem::path> MoveAside(const std::filesystem::path& file);

  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Each call is its own committed transaction.
  Result<void> Write(std::string_view key, const PreferenceValue& value);
  Result<void> Delete(std::string_view key);
  Result<void> DeleteAll();

 private:
  SqliteStore() = default;
  Result<void> Run(sqlite3_stmt* statement);

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
};

}  // namespace engine
