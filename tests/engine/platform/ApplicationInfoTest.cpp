#include "engine/platform/ApplicationInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The values are CMake cache variables; this checks they reach the code with their defaults.
TEST(ApplicationInfoTest, IdentityComesFromTheBuild) {
  EXPECT_EQ(ApplicationInfo::version(), "0.1.0");
  EXPECT_EQ(ApplicationInfo::packageName(), "com.studio.dragrace");
  EXPECT_EQ(ApplicationInfo::folderName(), "dragrace");
}

}  // namespace
}  // namespace engine
