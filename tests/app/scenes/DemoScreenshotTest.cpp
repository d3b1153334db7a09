// The demo scene rendered offscreen by the screenshot mode shows its widgets and world where they
// were put: the pixels at known points have the expected colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TempFolder.h"
#include "engine/render/PngCodec.h"
#include "modes/ScreenshotMode.h"

namespace {

using engine::Color32;

// The demo's colours as its scene file (assets/Scenes/ui_demo.json) gives them.
namespace palette {
constexpr Color32 kBackground{22, 27, 40, 255};
constexpr Color32 kPanelEdge{120, 140, 170, 255};
constexpr Color32 kPanelFill{40, 48, 66, 255};
constexpr Color32 kButton{230, 120, 40, 255};
constexpr Color32 kRing{255, 190, 60, 255};
constexpr Color32 kRingTrack{70, 78, 96, 255};
constexpr Color32 kHub{220, 50, 40, 255};
constexpr Color32 kSliderFill{90, 200, 120, 255};
constexpr Color32 kFirstCell{70, 130, 230, 255};
}  // namespace palette

// The suite renders the scene once, and its tests read the same static results, so a test must not
// change them and may run in any order.
class DemoScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The offscreen surface needs no display: make sure none is used.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const test::TempFolder tmp("demo_screenshot");
    const std::filesystem::path path = tmp / "ui_demo.png";
    std::ostringstream err;
    // The size matters to the tests below: their points are pixel positions in a 1280x720 image
    // and would miss the widgets at another size.
    code = app::RunScreenshot(path.string(), "ui_demo", 30, 1280, 720, {}, err);
    message = new std::string(err.str());
    // If no file was written, the stream yields no bytes, Decode gets an empty vector, and the
    // tests find out through image->ok().
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    image = new engine::PngCodec::Image(engine::PngCodec::Decode(bytes));
  }
  static void TearDownTestSuite() {
    // The statics are owned here; deleting a null pointer does nothing, so this also holds if the
    // setup stopped early.
    delete image;
    delete message;
  }

  // Pixels are stored row by row: At(640, 20) in a 1280 wide image reads index 20 * 1280 + 640 =
  // 26240. The caller keeps x and y inside the image, as nothing is checked here.
  static Color32 At(int x, int y) { return image->pixels[std::size_t(y) * std::size_t(image->width) + std::size_t(x)]; }
  // Each channel is compared alone and alpha is ignored. With the default tolerance, a red of 230
  // accepts 224 to 236.
  static bool Near(Color32 a, Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }

  // Starts at a value other than 0, so a run that never stored its result cannot pass for a
  // success.
  static inline int code = -1;
  static inline std::string* message = nullptr;
  static inline engine::PngCodec::Image* image = nullptr;
};

TEST_F(DemoScreenshot, IsWrittenAtTheAskedSize) {
  ASSERT_EQ(code, 0) << *message;
  ASSERT_TRUE(image->ok()) << image->error;
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
}

TEST_F(DemoScreenshot, ShowsTheWidgetsAndTheWorldAtKnownPoints) {
  // Stops the test before At reads pixels of an image that did not decode.
  ASSERT_TRUE(image->ok()) << image->error;
  struct Point {
    const char* what;
    int x, y;
    Color32 expected;
  };
  const Point points[] = {
      {"camera background above the middle", 640, 20, palette::kBackground},
      {"nine-slice panel border", 43, 300, palette::kPanelEdge},
      {"nine-slice panel inside", 70, 300, palette::kPanelFill},
      {"button, left of its label", 135, 158, palette::kButton},
      {"slider fill, left of the handle", 140, 372, palette::kSliderFill},
      {"ring filled at its top", 1130, 70, palette::kRing},
      {"ring track below, not filled yet", 1130, 230, palette::kRingTrack},
      {"wheel hub in the world", 840, 230, palette::kHub},
      {"first cell of the strip", 68, 580, palette::kFirstCell},
  };
  // A wrong point does not end the loop, so one run reports every point that is off, with the
  // colour found there.
  for (const Point& p : points) {
    const Color32 c = At(p.x, p.y);
    EXPECT_TRUE(Near(c, p.expected)) << p.what << " at " << p.x << "," << p.y << ": " << int(c.r) << " "
                                     << int(c.g) << " " << int(c.b);
  }
}

// Frame counts and sizes out of range are refused by the command line (tests/app/cli).
TEST_F(DemoScreenshot, AnUnknownSceneIsRefusedNamingTheKnownOnes) {
  const test::TempFolder tmp("demo_screenshot");
  const auto file = tmp / "refused.png";
  std::ostringstream err;
  EXPECT_EQ(app::RunScreenshot(file.string(), "no_such", 1, 64, 64, {}, err), 2);
  EXPECT_NE(err.str().find("no_such"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("ui_demo"), std::string::npos) << err.str();
  // The refusal must come without leaving an output file behind.
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
