// Calls into designer code: what they throw is logged, once, and goes no further.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace {

using engine::Guarded;
using engine::LogCapture;
using engine::LogLevel;

// Guarded returns true when the call finishes and false when it threw a standard exception, whose
// text then goes to the log as one error.
TEST(GuardedTest, LogsWhatTheCallThrowsAndSaysSo) {
  struct Case {
    const char* name;
    bool throws;
    bool withContext;
    const char* line;
  };
  for (const Case& c : {Case{"quiet", false, false, nullptr}, Case{"quiet with context", false, true, nullptr},
                        Case{"throws", true, false, "bad wheel"}, Case{"throws with context", true, true, "car: bad wheel"}}) {
    LogCapture log;
    int calls = 0;
    int contexts = 0;
    const auto call = [&] {
      ++calls;
      if (c.throws) throw std::invalid_argument("bad wheel");
    };
    // The context is passed as a callable, so its text is built only if something is thrown. It is
    // put before the exception's text: "car: " + "bad wheel".
    const bool ok = c.withContext ? Guarded(call, [&] {
      ++contexts;
      return std::string("car: ");
    })
                                  : Guarded(call);
    EXPECT_EQ(ok, !c.throws) << c.name;
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(contexts, c.throws && c.withContext ? 1 : 0) << c.name;  // named only on a failure
    // An ASSERT, because the checks below read the first line and must not run on an empty log.
    ASSERT_EQ(log.lines().size(), c.throws ? 1u : 0u) << c.name;
    if (c.throws) {
      EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
      EXPECT_EQ(log.lines()[0].message, c.line);
    }
  }
}

// An int does not derive from std::exception, so Guarded neither logs nor stops it, and the caller
// has to expect it.
TEST(GuardedTest, SomethingThatIsNoStandardExceptionPassesOn) {
  LogCapture log;
  EXPECT_THROW(Guarded([] { throw 5; }), int);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
