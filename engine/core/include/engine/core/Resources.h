#pragma once
// Assets by path below the assets folder, e.g. "Languages/Languages" finds
// assets/Languages/Languages.xml. Typed assets are made once per path and shared; heavy ones
// (pictures) are let go when nothing uses them any more and made again on the next use.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class Resources {
 public:
  /// A loader makes an asset of one C++ type from a path (e.g. textures from PNG files).
  using Loader = std::function<std::shared_ptr<Object>(Resources&, const std::string& path)>;

  Resources();

  /// The folder searched; defaults to the DR_ASSETS_DIR environment variable, else the build's.
  void SetRoot(std::filesystem::path root) { m_root = std::move(root); }
  const std::filesystem::path& root() const { return m_root; }

  /// The file a resource path names, trying the usual extensions when none is given; empty when
  /// there is none or the path tries to leave the assets folder.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  bool Exists(std::string_view path) const { return Resolve(path).has_value(); }

  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
  std::optional<std::string> LoadText(std::string_view path) const;
  /// Parsed JSON, or nothing (with a logged error naming the file) when missing or malformed.
  std::optional<nlohmann::json> LoadJson(std::string_view path) const;
  /// The resource paths (without extension) of the files directly in `folder` that end in
  /// `extension` (".json"), sorted; empty when there is no such folder.
  std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

  /// True the first time `message` is seen by these resources: designer warnings go through it, so
  /// a template instantiated many times warns once per file and key.
  bool FirstTime(const std::string& message);

  /// The shared asset of type T at `path`, made on first use; nullptr (with a log line) when it
  /// is missing, malformed or of another type.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    auto obj = LoadObject(path, std::type_index(typeid(T)));
    auto t = std::dynamic_pointer_cast<T>(obj);
    if (obj && !t) LogTypeMismatch(path, typeid(T).name());
    return t;
  }

  /// How long a loaded asset stays: for the whole run, or while something holds it.
  enum class Keep { Always, WhileUsed };

  /// Registers a loader for assets of type T that are not JSON documents.
  template <class T>
  static void RegisterLoader(Loader loader, Keep keep = Keep::Always) {
    Loaders()[std::type_index(typeid(T))] = {std::move(loader), keep};
  }

  /// Whether the asset at `path` is alive (held by this cache or by a user of it).
  bool IsLoaded(const std::string& path) const;

  /// Keeps an asset made in code under a path, as if it had been loaded (tests, generated data).
  void Put(const std::string& path, std::shared_ptr<Object> asset) { m_cache[path] = std::move(asset); }
  void ClearCache() {
    m_cache.clear();
    m_used.clear();
  }

 private:
  std::shared_ptr<Object> LoadObject(const std::string& path, std::type_index type);
  static void LogTypeMismatch(const std::string& path, const char* type);
  struct Registration {
    Loader loader;
    Keep keep = Keep::Always;
  };
  static std::unordered_map<std::type_index, Registration>& Loaders();

  std::filesystem::path m_root;
  std::unordered_map<std::string, std::shared_ptr<Object>> m_cache;
  std::unordered_set<std::string> m_warned;
  // Assets kept only while used: one copy per path however many hold it.
  std::unordered_map<std::string, std::weak_ptr<Object>> m_used;
};

}  // namespace engine
