#pragma once
// The player's key-value preferences: 32-bit integers, floats and strings under string keys.
//
// A file-backed store writes every Set and Delete through at once as its own committed SQLite
// transaction, so a process killed at any moment keeps every value whose Set had returned. Reads
// come from an in-memory copy loaded at open. A store file that is not a usable database is moved
// aside (renamed with a ".corrupt-<time>" suffix, never deleted) and a fresh store takes its place;
// a file that cannot be opened at all leaves the store in memory only. Both cases log an error and
// the game goes on.
//
// One key holds one value of one type. Asking for a type other than the stored one reads as the
// absent value of the asked type (0, 0.0f, "" or the given default), as if the key were absent
// for that type; HasKey still answers true. Setting a key with another type replaces the value.
//
// Not thread-safe: use it from the main thread, like the rest of the engine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataFolder;
class SqliteStore;

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

class PreferenceStore {
 public:
  /// File name of the store inside the data folder.
  static constexpr std::string_view kFileName = "preferences.sqlite";
  /// Longest key and string value accepted, in bytes; longer ones are refused with an error.
  static constexpr std::size_t kMaxKeyBytes = 64 * 1024;
  static constexpr std::size_t kMaxStringBytes = 1024 * 1024;

  /// A store in memory only: nothing survives the object (tests, or no usable file).
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// Opens or creates the store file. Never fails: see the class comment for bad files.
  static PreferenceStore Open(const std::filesystem::path& file);
  /// Opens kFileName in the data folder, creating the folder; in memory when that fails.
  static PreferenceStore OpenIn(const DataFolder& folder);

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  /// True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// The stored value with its type, or none when the key is absent.
  std::optional<PreferenceValue> Find(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  std::size_t size() const { return m_values.size(); }
  /// True when values are written to a file; false for the in-memory store or after a fallback.
  bool persistent() const { return m_file != nullptr; }
  /// The store file; empty for the in-memory store.
  const std::filesystem::path& path() const { return m_path; }

 private:
  struct Entry {
    PreferenceValue value;
    /// False when the last write of this value to the file failed, so an equal Set retries it.
    bool written = true;
  };

  void Set(std::string_view key, PreferenceValue value);
  const Entry* Lookup(std::string_view key) const;

  std::map<std::string, Entry, std::less<>> m_values;
  std::unique_ptr<SqliteStore> m_file;
  std::filesystem::path m_path;
};

}  // namespace engine
