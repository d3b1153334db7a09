// A garage session through the real executable: the car tuned in every tab and left through the
// back arrow comes back from its files, after a fresh start on the same data folder, exactly as it
// was left; a car never tuned looks different.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunDragrace.h"
#include "TempFolder.h"
#include "engine/render/PngCodec.h"

namespace {

engine::PngCodec::Image ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::PngCodec::Decode(bytes);
}

// The share of compared pixels where any channel differs by more than a rendering's rounding.
// The exhaust smoke behind the car drifts with time, so the world left of the car is left out.
double DifferingShare(const engine::PngCodec::Image& a, const engine::PngCodec::Image& b) {
  constexpr int kSmokeRight = 420, kWorldTop = 92, kWorldBottom = 488;  // 1280 x 720 layout
  int compared = 0, differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (x < kSmokeRight && y >= kWorldTop && y < kWorldBottom) continue;
      const auto& p = a.pixels[static_cast<std::size_t>(y * a.width + x)];
      const auto& q = b.pixels[static_cast<std::size_t>(y * b.width + x)];
      const auto far = [](std::uint8_t u, std::uint8_t v) { return (u > v ? u - v : v - u) > 8; };
      ++compared;
      if (far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b)) ++differing;
    }
  return compared ? static_cast<double>(differing) / compared : 1.0;
}

TEST(TuningSessionTest, TheCarComesBackAfterARestartAsItWasLeft) {
  const test::TempFolder tmp("cli_tuning");
  const std::string shots = " --shots '" + tmp.string() + "'";
  const std::string scripts = std::string(DR_ASSETS_DIR) + "/Scripts/";
  const std::string data = " --scene tuning_scene --data-dir '" + (tmp / "data").string() + "'";
  for (const char* script : {"tuning_session.txt", "tuning_return.txt"}) {
    const Outcome o = RunDragrace("--script '" + scripts + script + "'" + data + shots);
    ASSERT_EQ(o.code, 0) << script << "\n" << o.out;
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(tmp / "data" / "vehicle_hatch.veh"));
  const Outcome stock = RunDragrace("--screenshot '" + (tmp / "stock.png").string() + "' --scene tuning_scene --frames 120" +
                                    " --data-dir '" + (tmp / "fresh").string() + "'");
  ASSERT_EQ(stock.code, 0) << stock.out;

  const auto tuned = ReadPng(tmp / "tuned.png");
  const auto returned = ReadPng(tmp / "returned.png");
  const auto untouched = ReadPng(tmp / "stock.png");
  for (const auto* image : {&tuned, &returned, &untouched}) {
    ASSERT_TRUE(image->ok()) << image->error;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
  }
  EXPECT_LT(DifferingShare(tuned, returned), 0.002);
  // The comparison sees tuning: the spoiler, the paint, the decal, the level and the money.
  EXPECT_GT(DifferingShare(tuned, untouched), 0.05);
}

}  // namespace
