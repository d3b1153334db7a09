#pragma once
// The application's persistent data folder: the --data-dir override when the app sets one, else
// the user's XDG data folder ($XDG_DATA_HOME, or ~/.local/share) joined with the application's
// folder name. The folder is created only when asked for with Ensure().

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine {

class DataFolder {
 public:
  /// Uses ApplicationInfo::folderName() as the application's folder.
  DataFolder();
  /// `applicationFolder` is the folder's name under the user's data folder.
  explicit DataFolder(std::string applicationFolder);

  /// The --data-dir override, used as given (no application folder appended); relative paths are
  /// made absolute now. An empty path removes the override.
  void SetOverride(const std::filesystem::path& dir);
  bool hasOverride() const { return !m_override.empty(); }

  /// Where the folder is, without touching the disk; empty when there is no home folder at all.
  /// Never ends in a separator, so callers may join with "/".
  std::filesystem::path Resolve() const;
  /// Resolves and creates the folder with its parents; on a failure, the line for the log.
  Result<std::filesystem::path> Ensure() const;

 private:
  std::string m_applicationFolder;
  std::filesystem::path m_override;
};

}  // namespace engine
