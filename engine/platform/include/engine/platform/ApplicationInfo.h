#pragma once
// Identity of the running application, fixed at build time (CMake cache variables DR_APP_VERSION,
// DR_PACKAGE_NAME and DR_APP_FOLDER).

#include <string_view>

namespace engine {

class ApplicationInfo {
 public:
  /// Version text shown to players and sent to other phones, e.g. "0.1.0".
  static std::string_view version();
  /// Package name, the id of the game in the phone's app store, e.g. "com.studio.dragrace".
  static std::string_view packageName();
  /// Name of the application's folder inside the user's data folder, e.g. "dragrace".
  static std::string_view folderName();
};

}  // namespace engine
