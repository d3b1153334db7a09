// Preference reads and writes. The anchors are plain SQLite on the same kind of file: a
// prepared SELECT per read (a store without a memory copy), and a prepared upsert per write with
// the same journal settings (what the store's layer adds on top of SQLite).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

// Each benchmark makes its own temporary folder, fills a preference file there with 200 integers
// through PreferenceStore, and then times one read or write per iteration. The "ours" variants go
// on using the filled store; the anchors drop it and open the same file over a raw SQLite
// connection. The anchors' SQL creates no table, so they depend on the fill having run first.
constexpr int kKeys = 200;

class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp overwrites the six trailing X characters in place, so the pattern must be a writable
    // string that ends with them.
    std::string pattern = (std::filesystem::temp_directory_path() / "dr-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    // With an error_code, remove_all reports filesystem errors instead of throwing them out of the
    // destructor, which would end the program.
    std::filesystem::remove_all(m_path, ec);
  }
  std::filesystem::path File() const { return m_path / "preferences.sqlite"; }

 private:
  std::filesystem::path m_path;
};

std::string Key(int i) { return "car_" + std::to_string(i) + "_released"; }

engine::PreferenceStore FilledStore(const std::filesystem::path& file) {
  engine::PreferenceStore store = engine::PreferenceStore::Open(file);
  for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), i);
  return store;
}

sqlite3* OpenRaw(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  return db;
}

void PreferenceGetInt_ours(benchmark::State& state) {
  // Declared before the store, so destroyed after it: the files go only once the store is gone.
  BenchFolder folder;
  engine::PreferenceStore store = FilledStore(folder.File());
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(Key(i)));
    i = (i + 1) % kKeys;
  }
}
BENCHMARK(PreferenceGetInt_ours)->Name("PreferenceGetInt/ours");

void PreferenceGetInt_anchor(benchmark::State& state) {
  BenchFolder folder;
  // The returned store is a temporary, destroyed at the end of this statement, before the raw
  // connection opens.
  FilledStore(folder.File());
  sqlite3* db = OpenRaw(folder.File());
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1 AND kind = 0", -1, &select, nullptr);
  int i = 0;
  for (auto _ : state) {
    const std::string key = Key(i);
    // SQLITE_STATIC means SQLite does not copy the text, so key must outlive the step below.
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int value = 0;
    if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
    // A stepped statement must be reset before it can be bound again.
    sqlite3_reset(select);
    benchmark::DoNotOptimize(value);
    i = (i + 1) % kKeys;
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(PreferenceGetInt_anchor)->Name("PreferenceGetInt/anchor");

// Every iteration writes a new value, so each one is a synced commit.
void PreferenceSetInt_ours(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferenceStore store = FilledStore(folder.File());
  int i = 0;
  for (auto _ : state) {
    store.SetInt(Key(i % kKeys), i);
    ++i;
  }
}
BENCHMARK(PreferenceSetInt_ours)->Name("PreferenceSetInt/ours");

void PreferenceSetInt_anchor(benchmark::State& state) {
  BenchFolder folder;
  FilledStore(folder.File());
  sqlite3* db = OpenRaw(folder.File());
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO preferences (key, kind, value) VALUES (?1, 0, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  int i = 0;
  for (auto _ : state) {
    const std::string key = Key(i % kKeys);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, i);
    // No transaction is open, so each step commits on its own.
    benchmark::DoNotOptimize(sqlite3_step(upsert));
    sqlite3_reset(upsert);
    ++i;
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(PreferenceSetInt_anchor)->Name("PreferenceSetInt/anchor");

// A slider dragged over frames sets the same value again and again.
void PreferenceSetSameFloat_ours(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferenceStore store = FilledStore(folder.File());
  // Stored before the loop, so that even the first timed call repeats the value.
  store.SetFloat("musics_volume", 0.5f);
  for (auto _ : state) store.SetFloat("musics_volume", 0.5f);
}
BENCHMARK(PreferenceSetSameFloat_ours)->Name("PreferenceSetSameFloat/ours");

}  // namespace
