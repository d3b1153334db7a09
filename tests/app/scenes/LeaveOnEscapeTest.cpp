// Escape leaves every scene in the window, whether or not the scene reads the key itself, except
// the race, where it pauses.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderBackend.h"
#include "modes/AppEngine.h"
#include "modes/LeaveOnEscape.h"
#include "engine/core/Time.h"
#include "race/PauseMenu.h"

namespace {

// The window's engine, undrawn.
engine::EngineSetup WindowSetup() {
  engine::EngineSetup setup;
  setup.render = std::make_unique<engine::NullRenderBackend>();
  setup.ui = true;
  setup.store = engine::StoreChoice::InMemory;
  return setup;
}

class LeaveOnEscapeIn : public ::testing::TestWithParam<const char*> {};

TEST_P(LeaveOnEscapeIn, EscapeAsksToQuitAndNothingElseDoes) {
  app::AppEngine app(WindowSetup());
  app::LeaveOnEscape::Install(app.engine());
  engine::InputSystem& input = *app.engine().FindService<engine::InputSystem>();
  std::ostringstream err;
  ASSERT_TRUE(app.LoadScene(GetParam(), err)) << err.str();
  app.engine().RunFrames(2);
  input.InjectKeyDown(engine::KeyCode::Space);
  app.engine().RunFrames(1);
  EXPECT_FALSE(app.engine().quitRequested());
  input.InjectKeyDown(engine::KeyCode::Escape);
  app.engine().RunFrames(1);
  EXPECT_TRUE(app.engine().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Scenes, LeaveOnEscapeIn, ::testing::Values("ui_demo", "art_sheet"));

// In the race Escape is the pause key: it opens the pause screen and the game goes on running.
TEST(LeaveOnEscape, TheRacePausesInstead) {
  app::AppEngine app(WindowSetup());
  app::LeaveOnEscape::Install(app.engine());
  engine::InputSystem& input = *app.engine().FindService<engine::InputSystem>();
  std::ostringstream err;
  ASSERT_TRUE(app.LoadScene("scene_01", err)) << err.str();
  app.engine().RunFrames(2);
  auto* pause = app.engine().FindObjectOfType<PauseMenu>(true);
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->gameObject().activeInHierarchy());
  input.InjectKeyDown(engine::KeyCode::Escape);
  app.engine().RunFrames(1);
  EXPECT_FALSE(app.engine().quitRequested());
  EXPECT_TRUE(pause->gameObject().activeInHierarchy());
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
