// The result of a fallible operation: the value or the message, never both, and a value-less form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace {

using engine::Result;

// Checks a fallible result through a small digit parser and through results built directly. Parse
// answers with a number or a message, and the table reads both sides of that answer; the other
// tests cover a move-only value and failures that carry no text.
Result<int> Parse(const std::string& text) {
  // Empty text needs its own check, since find_first_not_of finds nothing in it and stoi would
  // throw. Without the digit check stoi would read "4x" as 4.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return Result<int>::Fail("not a number: \"" + text + "\"");
  return Result<int>::Ok(std::stoi(text));
}

TEST(ResultTest, HoldsTheValueOrTheMessage) {
  struct Case {
    const char* text;
    bool ok;
    int value;
    const char* error;
  };
  for (const Case& c : {Case{"42", true, 42, ""}, Case{"0", true, 0, ""}, Case{"4x", false, 0, "not a number: \"4x\""},
                        Case{"", false, 0, "not a number: \"\""}}) {
    const Result<int> r = Parse(c.text);
    EXPECT_EQ(r.IsOk(), c.ok) << c.text;
    EXPECT_EQ(static_cast<bool>(r), c.ok) << c.text;
    EXPECT_EQ(r.Error(), c.error) << c.text;
    // Only a success is dereferenced; the 0 in the failing rows is filler.
    if (r) {
      EXPECT_EQ(*r, c.value);
    }
  }
}

TEST(ResultTest, MovesAValueThatCannotBeCopied) {
  auto r = Result<std::unique_ptr<int>>::Ok(std::make_unique<int>(7));
  ASSERT_TRUE(r);
  // The result must be an rvalue here, because a unique_ptr can only be moved out.
  std::unique_ptr<int> taken = std::move(r).Value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 7);
}

TEST(ResultTest, AVoidResultFailsEvenWithAnEmptyMessage) {
  const Result<void> ok = Result<void>::Ok();
  EXPECT_TRUE(ok);
  EXPECT_EQ(ok.Error(), "");
  const Result<void> failed = Result<void>::Fail("disk full");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.Error(), "disk full");
  // Failure is a state of its own: a success also reports an empty error, so the text cannot tell
  // them apart.
  EXPECT_FALSE(Result<void>::Fail(""));
  EXPECT_FALSE(Result<std::string>::Fail(""));
}

}  // namespace
