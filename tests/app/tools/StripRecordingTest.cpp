// A strip run recorded through the silent backend: the engine's pitch follows the revs at its
// firing frequency, and its brightness rises with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FrequencyAnalysis.h"
#include "TempFolder.h"
#include "Wav.h"
#include "tools/StripRun.h"

namespace {

struct Sample {
  float time;  // seconds after the launch
  float rpm;
  float throttle;
};

/// The time, rpm and throttle columns of the strip's time series.
std::vector<Sample> ParseSeries(const std::string& text) {
  std::vector<Sample> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Sample s{};
    int gear = 0;
    float speed = 0, boost = 0;
    // A row is kept only if all six columns read as numbers, so a heading or a blank line drops
    // out. Gear, speed and boost are read just to reach the columns after them.
    if (fields >> s.time >> gear >> s.rpm >> speed >> boost >> s.throttle) out.push_back(s);
  }
  return out;
}

// Pearson's correlation, from -1 to 1. For {1, 2, 3} and {2, 4, 6} the sums are ab 4, aa 2 and bb
// 8, giving 4 / sqrt(16) = 1. Both lists must have the same length; empty or constant ones give 0
// instead of a division by zero.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const auto n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

TEST(StripRecordingTest, EnginePitchAndBrightnessFollowTheRevs) {
  struct Case {
    int car;
    const char* tag;
    int cylinders;
  };
  // At the same revs the eight cylinders fire twice as often as the four, so a pitch that ignored
  // the cylinder count would fail one of the two.
  const Case cases[] = {{0, "hatch", 4}, {4, "muscle", 8}};
  for (const Case& c : cases) {
    const test::TempFolder folder("strip_audio");
    tools::StripOptions o;
    o.car = c.car;
    o.distance = 400.0f;
    o.seriesStep = 0.1f;
    o.recordAudio = (folder.path() / "run.wav").string();
    std::ostringstream series;
    const tools::StripResult r = tools::RunStrip(o, &series);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.car, c.tag);
    std::string error;
    const auto wav = sfx::ReadWav(o.recordAudio, &error);
    ASSERT_TRUE(wav) << error;
    const int rate = wav->sampleRate;
    // The recording runs from before the start line; the series from the launch.
    const double launchAt = static_cast<double>(wav->samples.size()) / rate -
                            (r.simulatedSeconds - tools::kStripSettleSeconds - tools::kStripRevSeconds);
    // launchAt rests on this: when both lengths agree, it comes to the settle and rev seconds that
    // precede the launch.
    ASSERT_NEAR(static_cast<double>(wav->samples.size()) / rate, r.simulatedSeconds, 0.1) << c.tag;

    const auto samples = ParseSeries(series.str());
    ASSERT_GT(samples.size(), 20u) << c.tag;
    std::vector<double> rpms, centroids;
    int inTune = 0, steady = 0;
    constexpr std::size_t kWindow = 4096;  // about 93 ms
    // The first and last samples are left out because the check for steady revs reads both
    // neighbours.
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
      const Sample& s = samples[i];
      // Skip the gear changes, where the revs move faster than a window, and the lifts, where the
      // coasting layers sound darker: brightness is compared under load.
      if (std::fabs(samples[i + 1].rpm - samples[i - 1].rpm) > 0.06f * s.rpm) continue;
      if (s.throttle < 0.6f) continue;
      const auto centre = static_cast<long>((launchAt + s.time) * rate);
      // The window reaches 2048 samples to each side of the centre and must lie wholly inside the
      // recording. The casts keep the subtraction signed, so a negative start is noticed.
      if (centre - static_cast<long>(kWindow / 2) < 0 || centre + static_cast<long>(kWindow / 2) > static_cast<long>(wav->samples.size())) continue;
      const sfx::FrequencyAnalysis spectrum(wav->samples.data() + centre - kWindow / 2, kWindow, rate);
      // A four-stroke cylinder fires once in two turns: at 6000 rpm, 4 cylinders give 100 * 4 / 2
      // = 200 Hz and 8 give 400 Hz.
      const double firing = s.rpm / 60.0 * c.cylinders / 2.0;
      ++steady;
      // The search band leaves out half and double the firing frequency. For 200 Hz it spans 120
      // to 320 Hz, and the strongest line must fall between 190 and 210 Hz.
      if (std::fabs(spectrum.StrongestLine(firing * 0.6, firing * 1.6) / firing - 1.0) < 0.05) ++inTune;
      rpms.push_back(s.rpm);
      centroids.push_back(spectrum.Centroid());
    }
    // Without enough windows the checks below would mean little, and the lists must not be empty
    // for the highest and lowest revs to be looked up.
    ASSERT_GT(steady, 10) << c.tag;
    EXPECT_GT(inTune, steady * 8 / 10) << c.tag << ": the strongest line should sit at the firing frequency";
    EXPECT_GT(Correlation(rpms, centroids), 0.6) << c.tag << ": brightness should rise with the revs";
    // rpms and centroids were filled in step, so an index found in one names the same window in
    // the other.
    const auto top = std::max_element(rpms.begin(), rpms.end()) - rpms.begin();
    const auto bottom = std::min_element(rpms.begin(), rpms.end()) - rpms.begin();
    EXPECT_GT(centroids[static_cast<std::size_t>(top)], 400.0) << c.tag << " at " << rpms[static_cast<std::size_t>(top)] << " rpm";
    EXPECT_GT(centroids[static_cast<std::size_t>(top)], centroids[static_cast<std::size_t>(bottom)] * 1.3) << c.tag;
  }
}

// The parent folder does not exist, so the file cannot be opened. The short distance keeps the run
// brief, as only the error matters.
TEST(StripRecordingTest, AnUnwritableRecordingIsAClearError) {
  const test::TempFolder folder("strip_audio");
  tools::StripOptions o;
  o.distance = 20.0f;
  o.recordAudio = (folder.path() / "no such folder" / "run.wav").string();
  const tools::StripResult r = tools::RunStrip(o, nullptr);
  EXPECT_NE(r.error.find("the recording was not written"), std::string::npos) << r.error;
  EXPECT_FALSE(std::filesystem::exists(o.recordAudio));
}

}  // namespace
