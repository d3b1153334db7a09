#include "engine/platform/ScreenSleep.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "PlatformTestSupport.h"

namespace engine {
namespace {

TEST(ScreenSleepTest, WithoutVideoTheChoiceIsKept) {
  ScreenSleep sleep;
  EXPECT_EQ(sleep.timeout(), SleepTimeout::SystemSetting);
  sleep.SetTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(sleep.timeout(), SleepTimeout::NeverSleep);
  EXPECT_FALSE(sleep.displayMaySleep().has_value());
}

// SDL's dummy video driver needs no display, and keeps the screen saver state like a real one.
TEST(ScreenSleepTest, TheKeptChoiceIsAppliedOnceVideoRuns) {
  test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  ScreenSleep sleep;
  sleep.SetTimeout(SleepTimeout::SystemSetting);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  sleep.ApplyToDisplay();  // SDL turned the screen saver off when its video started
  EXPECT_EQ(sleep.displayMaySleep(), true);
  sleep.SetTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(sleep.displayMaySleep(), false);
  sleep.SetTimeout(SleepTimeout::SystemSetting);
  EXPECT_EQ(sleep.displayMaySleep(), true);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  EXPECT_FALSE(sleep.displayMaySleep().has_value());
}

}  // namespace
}  // namespace engine
