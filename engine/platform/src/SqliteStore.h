#pragma once
// The SQLite file behind a PreferenceStore: one table of (key, kind, value) rows, opened in WAL
// mode with full synchronous commits, so each write is durable once it returns.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  /// Renames the file and its journal companions with a ".corrupt-<time>" suffix. Returns the new
  /// name of the main file, or an empty path when renaming failed (the file is then left alone).
  static std::filesystem::path MoveAside(const std::filesystem::path& file);

  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Each call is its own committed transaction; false (with the reason in lastError) on failure.
  [[nodiscard]] bool Write(std::string_view key, const PreferenceValue& value);
  [[nodiscard]] bool Delete(std::string_view key);
  [[nodiscard]] bool DeleteAll();
  const std::string& lastError() const { return m_lastError; }

 private:
  SqliteStore() = default;
  [[nodiscard]] bool Run(sqlite3_stmt* statement);

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
  std::string m_lastError;
};

}  // namespace engine
