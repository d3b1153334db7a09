/*
 * Serves preferences from an in-memory map and mirrors changes to an optional SQLite file. Open
 * loads the file's rows into the map once; after that the getters go through Lookup and do not
 * touch the disk. The typed setters check their value and meet in Set, which writes the file first
 * and then the map. A null m_file means memory only, and the same code then runs without the disk
 * steps. A disk error is logged and never undoes the change in memory.
 */
#include "engine/platform/PreferenceStore.h"

#include <bit>
#include <cmath>

#include "LogText.h"
#include "SqliteStore.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// Keys go into log lines; a huge or binary key must not flood them.
std::string Quoted(std::string_view key) { return LogText(key, 80); }

// Floats compare by bits, so -0.0 over 0.0 is still written.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
  // Must come first: std::get<float>(b) below throws when b holds another type. It also makes the
  // integer 1 and the float 1.0 different values.
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

// These members are defaulted here, not in the header, because destroying the unique_ptr needs the
// complete SqliteStore type, which the header only declares.
PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

PreferenceStore PreferenceStore::Open(const std::filesystem::path& file) {
  PreferenceStore store;
  const std::string name = file.string();
  SqliteStore::OpenResult result = SqliteStore::Open(file);
  if (result.status == SqliteStore::OpenStatus::Unreadable) {
    // The failed Open has already closed its connection, as the object holding it was local to
    // that call, so the file is no longer in use here when it is renamed.
    const Result<std::filesystem::path> moved = SqliteStore::MoveAside(file);
    if (!moved) {
      Log::Error("Preference store " + name + " is unreadable (" + result.message +
                 ") and could not be moved aside; preferences are kept in memory for this run");
      return store;
    }
    Log::Error("Preference store " + name + " is unreadable (" + result.message + "); moved it to " +
               moved->string() + " and started a fresh store");
    // Tried once more only. If the fresh file fails too, for whatever reason, the next check falls
    // back to memory.
    result = SqliteStore::Open(file);
  }
  if (result.status != SqliteStore::OpenStatus::Ok) {
    Log::Error("Preference store " + name + " cannot be used (" + result.message +
               "); preferences are kept in memory for this run");
    return store;
  }
  // Entry's `written` defaults to true, which is right for rows that have just come from the file.
  for (auto& [key, value] : result.rows) store.m_values.insert_or_assign(std::move(key), Entry{std::move(value)});
  // The file and path are set only on full success, so every earlier return leaves persistent()
  // false and path() empty.
  store.m_file = std::move(result.store);
  store.m_path = file;
  return store;
}

PreferenceStore PreferenceStore::OpenIn(const DataFolder& folder) {
  const Result<std::filesystem::path> dir = folder.Ensure();
  if (!dir) {
    Log::Error(dir.Error());
    Log::Error("No data folder for the preference store; preferences are kept in memory for this run");
    return PreferenceStore();
  }
  return Open(*dir / kFileName);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  // SQLite has no NaN (it would come back as NULL), and no setting means NaN: refuse it.
  if (std::isnan(value)) {
    Log::Error("Preference " + Quoted(key) + ": refusing to store NaN; the old value stays");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (value.size() > kMaxStringBytes) {
    Log::Error("Preference " + Quoted(key) + ": refusing a string of " + std::to_string(value.size()) +
               " bytes (at most " + std::to_string(kMaxStringBytes) + "); the old value stays");
    return;
  }
  Set(key, std::string(value));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const Entry* e = Lookup(key);
  // get_if gives null for another type, so after SetInt("lap", 3) a call to GetFloat("lap", 1.5f)
  // returns 1.5.
  const auto* v = e != nullptr ? std::get_if<std::int32_t>(&e->value) : nullptr;
  return v != nullptr ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Lookup(key);
  const auto* v = e != nullptr ? std::get_if<float>(&e->value) : nullptr;
  return v != nullptr ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Lookup(key);
  const auto* v = e != nullptr ? std::get_if<std::string>(&e->value) : nullptr;
  return v != nullptr ? *v : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

std::optional<PreferenceValue> PreferenceStore::Find(std::string_view key) const {
  const Entry* e = Lookup(key);
  if (e == nullptr) return std::nullopt;
  return e->value;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = m_values.find(key);
  // A key missing from the map ends the call without touching the file.
  if (it == m_values.end()) return;
  if (m_file)
    if (const Result<void> deleted = m_file->Delete(key); !deleted)
      Log::Error("Preference " + Quoted(key) + " could not be deleted from " + m_path.string() + " (" +
                 deleted.Error() + "); it may come back on the next start");
  // Erased even when the file kept the row, so the rest of this run sees the key as absent.
  m_values.erase(it);
}

void PreferenceStore::DeleteAll() {
  if (m_file)
    if (const Result<void> deleted = m_file->DeleteAll(); !deleted)
      Log::Error("Preferences could not be deleted from " + m_path.string() + " (" + deleted.Error() +
                 "); they may come back on the next start");
  m_values.clear();
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  if (key.size() > kMaxKeyBytes) {
    Log::Error("Preference key " + Quoted(key) + " of " + std::to_string(key.size()) + " bytes refused (at most " +
               std::to_string(kMaxKeyBytes) + ")");
    return;
  }
  auto it = m_values.find(key);
  // Menus set the same value again and again (sliders, every frame); skip the disk then.
  if (it != m_values.end() && it->second.written && SameValue(it->second.value, value)) return;
  // Stays true for a memory-only store, so equal values are skipped there as well.
  bool written = true;
  if (m_file)
    if (const Result<void> stored = m_file->Write(key, value); !stored) {
      // The value still enters the map below and reads return it, but the false flag lets the next
      // equal Set past the skip test to try the file again.
      written = false;
      Log::Error("Preference " + Quoted(key) + " could not be written to " + m_path.string() + " (" +
                 stored.Error() + "); it is kept for this run only");
    }
  // The value is moved only now, because Write above still had to read it.
  if (it == m_values.end())
    m_values.emplace(std::string(key), Entry{std::move(value), written});
  else
    it->second = Entry{std::move(value), written};
}

const PreferenceStore::Entry* PreferenceStore::Lookup(std::string_view key) const {
  // The map's std::less<> compares the view directly, so a lookup builds no temporary string. The
  // returned pointer is valid only until the entry is erased.
  auto it = m_values.find(key);
  return it != m_values.end() ? &it->second : nullptr;
}

}  // namespace engine
