/*
 * Works out where the application's data lives and creates that folder on request. Resolve tries
 * the override, then XDG_DATA_HOME, then the home folder, and reads the environment afresh on each
 * call. Ensure takes its path from Resolve, so both agree as long as the environment stays the
 * same.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/ApplicationInfo.h"

namespace engine {

namespace {

// Absolute, normalised, without a trailing separator.
std::filesystem::path Tidy(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path out = std::filesystem::absolute(p, ec);
  if (ec) out = p;
  out = out.lexically_normal();
  // A trailing slash survives lexically_normal as an empty last name, so "/data/game/" is cut to
  // "/data/game" here. The root "/" also has an empty name but must stay whole.
  if (out.filename().empty() && out != out.root_path()) out = out.parent_path();
  return out;
}

// An environment variable usable as a folder: set, non-empty and absolute (the XDG rules say a
// relative value is invalid and must be ignored).
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path p(value);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

std::optional<std::filesystem::path> HomeFolder() {
  if (auto home = AbsoluteFromEnv("HOME")) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when no entry matches, so `found` needs its own test. The entry's
  // strings live in `buffer`, so the folder is copied into a path before returning.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return std::filesystem::path(found->pw_dir);
  return std::nullopt;
}

}  // namespace

DataFolder::DataFolder() : DataFolder(std::string(ApplicationInfo::folderName())) {}

DataFolder::DataFolder(std::string applicationFolder) : m_applicationFolder(std::move(applicationFolder)) {}

void DataFolder::SetOverride(const std::filesystem::path& dir) { m_override = dir.empty() ? dir : Tidy(dir); }

std::filesystem::path DataFolder::Resolve() const {
  if (hasOverride()) return m_override;
  std::optional<std::filesystem::path> base = AbsoluteFromEnv("XDG_DATA_HOME");
  if (!base) {
    const std::optional<std::filesystem::path> home = HomeFolder();
    if (!home) return {};
    base = *home / ".local" / "share";
  }
  // With only HOME=/home/u set and the folder name "dragrace", this gives
  // /home/u/.local/share/dragrace.
  return Tidy(*base / m_applicationFolder);
}

Result<std::filesystem::path> DataFolder::Ensure() const {
  using Outcome = Result<std::filesystem::path>;
  const std::filesystem::path dir = Resolve();
  if (dir.empty()) return Outcome::Fail("No data folder: neither XDG_DATA_HOME nor a home folder is known; pass --data-dir");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::error_code statError;
  // The folder's existence decides, not the code from create_directories; `ec` only adds the
  // reason to the message.
  if (!std::filesystem::is_directory(dir, statError))
    return Outcome::Fail("Cannot create the data folder " + dir.string() + (ec ? ": " + ec.message() : std::string()));
  return Outcome::Ok(dir);
}

}  // namespace engine
