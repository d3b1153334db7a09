// The engine loops and the tyre squeal in assets/Sounds, measured: every engine sounds at its
// firing frequency, gets brighter with the revs and louder with the load, and a skid sits under
// the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <nlohmann/json.hpp>

#include "FrequencyAnalysis.h"
#include "Wav.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(DR_ASSETS_DIR) / "Sounds";

struct EngineLoop {
    std::string file;
    int cylinders = 0;
    double rpm = 0;
    bool on = true;
    bool layer = true;
    std::vector<float> samples;
};

std::vector<float> Samples(const std::string& file) {
    std::string error;
    auto wav = sfx::ReadWav((kSounds / file).string(), &error);
    EXPECT_TRUE(wav) << error;
    return wav ? wav->samples : std::vector<float>{};
}

/// Every engine loop of the catalogue, grouped by engine.
std::map<std::string, std::vector<EngineLoop>> EngineSets() {
    std::ifstream f(kSounds / "sounds.json");
    const auto catalog = nlohmann::json::parse(f);
    std::map<std::string, std::vector<EngineLoop>> sets;
    for (const auto& s : catalog.at("sounds")) {
        if (!s.contains("engine")) continue;
        const auto& e = s.at("engine");
        EngineLoop loop{s.at("file").get<std::string>(), e.at("cylinders").get<int>(), e.at("rpm").get<double>(),
                        e.at("throttle").get<std::string>() == "on", e.at("layer").get<bool>(), {}};
        loop.samples = Samples(loop.file);
        sets[e.at("set").get<std::string>()].push_back(std::move(loop));
    }
    return sets;
}

double Rms(const std::vector<float>& s) { return sfx::RmsDb(s.data(), s.size()); }
double Centroid(const std::vector<float>& s) { return sfx::FrequencyAnalysis(s.data(), s.size(), 44100).Centroid(); }

TEST(FrequencyAnalysis, FindsTheLineAndCentroidOfATone) {
    for (double hz : {33.3, 110.25, 420.0, 2500.0}) {
        std::vector<float> tone(30000);
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / 44100.0));
        const sfx::FrequencyAnalysis s(tone.data(), tone.size(), 44100);
        EXPECT_NEAR(s.StrongestLine(20.0, 5000.0), hz, hz * 0.005) << hz;
        EXPECT_NEAR(s.Centroid(), hz, std::max(3.0, hz * 0.03)) << hz;
        EXPECT_NEAR(Rms(tone), -9.03, 0.05) << hz;
    }
}

TEST(EngineSounds, EveryLoopSoundsAtItsFiringFrequency) {
    const auto sets = EngineSets();
    ASSERT_EQ(sets.size(), 4u);
    for (const auto& [set, loops] : sets) {
        for (const auto& l : loops) {
            // A four-stroke engine fires every cylinder once in two turns.
            const double firing = l.rpm / 60.0 * l.cylinders / 2.0;
            const sfx::FrequencyAnalysis s(l.samples.data(), l.samples.size(), 44100);
            // From a quarter of the firing rate up, so a line at the crank or cam speed would win too.
            EXPECT_NEAR(s.StrongestLine(firing * 0.2, firing * 3.5), firing, firing * 0.03) << l.file;
        }
    }
}

TEST(EngineSounds, EachEngineHasRpmLayersOnAndOffTheThrottle) {
    for (const auto& [set, loops] : EngineSets()) {
        std::map<double, int> variants;  // rpm -> 1 on, 2 off, 3 both
        for (const auto& l : loops) {
            if (l.layer) variants[l.rpm] |= l.on ? 1 : 2;
        }
        EXPECT_GE(variants.size(), 3u) << set;
        for (const auto& [rpm, v] : variants) EXPECT_EQ(v, 3) << set << " at " << rpm << " rpm";
    }
}

TEST(EngineSounds, BrighterWithRevsAndLouderWithLoad) {
    for (const auto& [set, loops] : EngineSets()) {
        std::map<double, const EngineLoop*> on, off;
        for (const auto& l : loops) {
            if (l.layer) (l.on ? on : off)[l.rpm] = &l;
        }
        ASSERT_FALSE(on.empty()) << set;
        double lastCentroid = 0.0;
        for (const auto& [rpm, l] : on) {
            const double c = Centroid(l->samples);
            EXPECT_GT(c, lastCentroid * 1.15) << l->file << " should be clearly brighter than the layer below";
            lastCentroid = c;
            ASSERT_TRUE(off.count(rpm)) << set << " " << rpm;
            EXPECT_GT(Rms(l->samples), Rms(off.at(rpm)->samples) + 4.0) << l->file << " against its coasting layer";
            EXPECT_GT(c, Centroid(off.at(rpm)->samples)) << l->file << " should be brighter under load";
        }
        EXPECT_GT(lastCentroid, 450.0) << set << " at its top revs";
    }
}

TEST(EngineSounds, TyreSquealIsANarrowBandWellUnderTheEngine) {
    const auto skid = Samples("Car/skid.wav");
    ASSERT_FALSE(skid.empty());
    const sfx::FrequencyAnalysis s(skid.data(), skid.size(), 44100);
    const double line = s.StrongestLine(100.0, 8000.0);
    EXPECT_GT(line, 500.0);
    EXPECT_LT(line, 1500.0);
    // A square wave puts a third of its power into odd harmonics far above the line.
    EXPECT_LT(s.ShareAbove(line * 3.5), 0.08);
    for (const auto& [set, loops] : EngineSets())
        for (const auto& l : loops)
            if (l.layer && l.on) {
                EXPECT_LT(Rms(skid), Rms(l.samples) - 6.0) << l.file;
            }
}

}  // namespace
