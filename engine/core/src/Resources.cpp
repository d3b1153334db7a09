/*
 * Finds files below the asset root and turns them into bytes, text, JSON or shared objects.
 * LoadJson builds on LoadText, that on LoadBytes and that on Resolve, with failure passed up as an
 * empty optional. LoadObject tries m_cache, which owns its objects, then m_used, which only
 * watches them, and then makes the object with a registered loader or, for a type without one,
 * from the JSON's "type" field.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Asset.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#ifndef DR_ASSETS_DIR
#define DR_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
// The order decides between files of the same stem: "foo" finds foo.json before foo.png.
constexpr const char* kExtensions[] = {".json", ".xml", ".txt", ".bytes", ".png", ".wav", ".ogg", ".ttf"};
// Resource files are small; anything larger than this is not one of ours.
constexpr std::uintmax_t kMaxResourceBytes = 64u * 1024u * 1024u;
}  // namespace

Resources::Resources() {
  const char* env = std::getenv("DR_ASSETS_DIR");
  // An environment variable that is set but empty counts as unset, so the path fixed at build time
  // is used.
  m_root = env && *env ? std::filesystem::path(env) : std::filesystem::path(DR_ASSETS_DIR);
}

std::unordered_map<std::type_index, Resources::Registration>& Resources::Loaders() {
  // Created on first use, so a registration made during static initialization finds the map ready.
  static std::unordered_map<std::type_index, Registration> loaders;
  return loaders;
}

// Refuses empty and absolute paths and those with a ".." part, so the joined path stays below
// m_root as written.
std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  std::filesystem::path rel(path);
  if (path.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  std::filesystem::path full = m_root / rel;
  std::error_code ec;
  if (rel.has_extension() && std::filesystem::is_regular_file(full, ec)) return full;
  for (const char* ext : kExtensions) {
    std::filesystem::path candidate = full;
    // The extension is added, not substituted: "level.1" can still find level.1.json.
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) const {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  std::error_code ec;
  auto size = std::filesystem::file_size(*file, ec);
  // The size is checked before the buffer is allocated.
  if (ec || size > kMaxResourceBytes) {
    Log::Error("Resource is unreadable or too large: " + std::string(path));
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and gives an empty vector, not a failure.
  if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto bytes = LoadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("Resource is not valid JSON: " + std::string(path));
    return std::nullopt;
  }
  return j;
}

// Looks at one folder without descending and returns names that fit the load methods: "maps"
// holding a.json gives "maps/a". The extension includes its dot. Sorting is needed because
// directory order is unspecified.
std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> out;
  const std::filesystem::path rel(folder);
  if (rel.is_absolute()) return out;
  for (const auto& part : rel)
    if (part == "..") return out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(m_root / rel, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    if (file.extension() != extension || !it->is_regular_file(ec)) continue;
    out.push_back((rel / file.stem()).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool Resources::FirstTime(const std::string& message) { return m_warned.insert(message).second; }

// The type only selects the loader on a miss; an object already held under this path is returned
// whatever type is asked for.
std::shared_ptr<Object> Resources::LoadObject(const std::string& path, std::type_index type) {
  if (auto it = m_cache.find(path); it != m_cache.end()) return it->second;
  if (auto it = m_used.find(path); it != m_used.end()) {
    if (auto alive = it->second.lock()) return alive;
    m_used.erase(it);
  }
  std::shared_ptr<Object> made;
  if (auto loader = Loaders().find(type); loader != Loaders().end()) {
    made = loader->second.loader(*this, path);
    if (made && loader->second.keep == Keep::WhileUsed) {
      // Only a weak reference is kept, so the object lives as long as someone else holds it and is
      // made again after that.
      m_used[path] = made;
      return made;
    }
  } else {
    auto j = LoadJson(path);
    if (!j) {
      Log::Error("Resource not found: " + path);
      return nullptr;
    }
    if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
      Log::Error("Resource has no \"type\": " + path);
      return nullptr;
    }
    const std::string typeName = (*j)["type"].get<std::string>();
    auto asset = TypeRegistry::MakeAsset(typeName);
    if (!asset) {
      Log::Error("Resource " + path + " has an unknown type: " + typeName);
      return nullptr;
    }
    // "ui/menu" gives "menu". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    asset->SetName(path.substr(path.find_last_of('/') + 1));
    // Cache before reading, so assets that refer to each other end instead of recursing.
    m_cache[path] = asset;
    ReadContext ctx{path, nullptr, this};
    const FieldReader reader(*j, ctx, typeName);
    asset->Deserialize(reader);
    reader.WarnUnknownKeys({"type"});
    made = asset;
  }
  // JSON assets are already stored above; this is for objects from loaders. A null result is not
  // stored, so the next request tries again.
  if (made) m_cache[path] = made;
  return made;
}

bool Resources::IsLoaded(const std::string& path) const {
  if (m_cache.count(path)) return true;
  auto it = m_used.find(path);
  // An entry can outlast its object, so being in the map isn't enough.
  return it != m_used.end() && !it->second.expired();
}

void Resources::LogTypeMismatch(const std::string& path, const char* type) {
  Log::Error("Resource " + path + " is not of the expected type " + type);
}

}  // namespace engine
