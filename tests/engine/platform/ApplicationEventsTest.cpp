/*
 * Checks that pause and quit notices reach subscribers once per real change, whether they come
 * from a direct call, an SDL application event or an SDL window event. Each test attaches a
 * Recorder to its own ApplicationEvents, feeds in a sequence and compares the recorded words,
 * which tests order and count together.
 */
#include "engine/platform/ApplicationEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

namespace engine {
namespace {

struct Recorder {
  std::vector<std::string> calls;
  // The handlers capture this, so a Recorder must not be copied or moved once subscribed, and must
  // live as long as events are raised.
  explicit Recorder(ApplicationEvents& events) {
    events.onPause().Subscribe([this](Object* sender, const ApplicationPauseArgs& a) {
      // A non-null sender records a word that no expected list contains, so it fails the test.
      calls.push_back(sender == nullptr ? (a.paused ? "pause" : "resume") : "sender?");
    });
    events.onQuit().Subscribe([this](Object*, const EventArgs&) { calls.push_back("quit"); });
  }
};

TEST(ApplicationEventsTest, PauseChangesAreRaisedOncePerChange) {
  ApplicationEvents events;
  Recorder rec(events);
  events.NotifyPause(false);  // already running: nothing to tell
  events.NotifyPause(true);
  events.NotifyPause(true);
  EXPECT_TRUE(events.paused());
  events.NotifyPause(false);
  events.NotifyPause(true);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"pause", "resume", "pause"}));
}

TEST(ApplicationEventsTest, QuitIsRaisedOnceToEverySubscriber) {
  ApplicationEvents events;
  Recorder first(events), second(events);
  events.NotifyQuit();
  events.NotifyQuit();
  EXPECT_TRUE(events.quitting());
  EXPECT_EQ(first.calls, std::vector<std::string>{"quit"});
  EXPECT_EQ(second.calls, std::vector<std::string>{"quit"});
}

TEST(ApplicationEventsTest, SdlLifecycleEventsBecomeNotifications) {
  ApplicationEvents events;
  Recorder rec(events);
  EXPECT_TRUE(events.HandleSdlEvent(SDL_APP_WILLENTERBACKGROUND));
  EXPECT_TRUE(events.HandleSdlEvent(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_FALSE(events.HandleSdlEvent(SDL_MOUSEMOTION));
  // The pause belongs to the "will enter" event; this later one is left unhandled.
  EXPECT_FALSE(events.HandleSdlEvent(SDL_APP_DIDENTERBACKGROUND));
  EXPECT_TRUE(events.HandleSdlEvent(SDL_QUIT));
  // True means the event was recognised, not that a notice went out: quit is recorded only once.
  EXPECT_TRUE(events.HandleSdlEvent(SDL_APP_TERMINATING));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST(ApplicationEventsTest, AMinimisedWindowPausesAndARestoredOneResumes) {
  ApplicationEvents events;
  Recorder rec(events);
  EXPECT_TRUE(events.HandleSdlWindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(events.HandleSdlWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)) << "another window in front is no pause";
  EXPECT_TRUE(events.HandleSdlWindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(events.HandleSdlWindowEvent(SDL_WINDOWEVENT_RESTORED));  // un-maximised: already running
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
}  // namespace engine
