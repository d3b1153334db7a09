/*
 * Returns the three build-time macros as views, so a caller receives no copy.
 */
#include "engine/platform/ApplicationInfo.h"

namespace engine {

std::string_view ApplicationInfo::version() { return DR_APP_VERSION; }
std::string_view ApplicationInfo::packageName() { return DR_PACKAGE_NAME; }
std::string_view ApplicationInfo::folderName() { return DR_APP_FOLDER; }

}  // namespace engine
