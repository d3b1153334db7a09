// The headless physics demo runs and its car drives forward.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "demos/PhysicsDemo.h"

namespace {

// Runs the demo into a string stream and reads distance and seconds back from its printed summary
// by pattern, so that line's wording is part of what the test holds fixed.
TEST(PhysicsDemo, TheCarDrivesForwardOverTheHills) {
  std::ostringstream out;
  EXPECT_EQ(demos::RunPhysicsDemo(out), 0);
  const std::string text = out.str();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(the car drove (-?[0-9.]+) m in ([0-9.]+) s)"))) << text;
  EXPECT_GT(std::stod(m[1].str()), 50.0);
  EXPECT_NEAR(std::stod(m[2].str()), 10.0, 0.05);
  EXPECT_NE(text.find("km/h"), std::string::npos);
}

}  // namespace
