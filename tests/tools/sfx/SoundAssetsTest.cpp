// The sounds checked into assets/Sounds: every listed file is there in the game's format, and
// every loop joins its end to its start without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LoopCheck.h"
#include "Wav.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(DR_ASSETS_DIR) / "Sounds";

// A missing or malformed catalogue makes the parse throw, which fails the calling test. Callers
// keep the result in a named variable before looping, because at() returns a reference into it
// that would dangle if taken from the temporary.
nlohmann::json Catalog() {
    std::ifstream f(kSounds / "sounds.json");
    return nlohmann::json::parse(f, nullptr, /*allow_exceptions=*/true);
}

TEST(SoundAssets, EveryListedSoundIsMonoSixteenBitAtTheCatalogRate) {
    const auto catalog = Catalog();
    const int rate = catalog.at("sampleRate").get<int>();
    ASSERT_EQ(rate, 44100);
    ASSERT_GE(catalog.at("sounds").size(), 20u);
    for (const auto& s : catalog.at("sounds")) {
        const auto file = s.at("file").get<std::string>();
        std::string error;
        const auto wav = sfx::ReadWav((kSounds / file).string(), &error);
        // A fatal check, since the lines below dereference the result.
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->sampleRate, rate) << file;
        EXPECT_EQ(wav->channels, 1) << file;
        // The catalogue records the sample count when the sounds are generated, so a WAV replaced
        // by one of another length without a new sounds.json fails here.
        EXPECT_EQ(wav->samples.size(), s.at("samples").get<std::size_t>()) << file;
        // Mono 16-bit at 44100 Hz takes 88,200 bytes a second, so this limit allows about 23.8
        // seconds.
        EXPECT_LT(std::filesystem::file_size(kSounds / file), 2'100'000u) << file << " should stay a small WAV";
    }
}

TEST(SoundAssets, EveryLoopJoinsCleanly) {
    int loops = 0;
    const auto catalog = Catalog();
    for (const auto& s : catalog.at("sounds")) {
        if (!s.at("loop").get<bool>()) continue;
        ++loops;
        const auto file = s.at("file").get<std::string>();
        const auto wav = sfx::ReadWav((kSounds / file).string());
        ASSERT_TRUE(wav) << file;
        const sfx::LoopJoin j = sfx::CheckLoopJoin(wav->samples, wav->sampleRate);
        EXPECT_TRUE(j.ok) << file << ": " << j.reason << " (jump " << j.jump << ", typical step " << j.typicalStep
                          << ", kink " << j.slopeChange << ", dc " << j.dcShift << ")";
    }
    // Without a minimum count the test would pass when no entry is marked as a loop.
    EXPECT_GE(loops, 10);
}

TEST(SoundAssets, MusicLoopsLastSixteenToThirtySeconds) {
    const auto catalog = Catalog();
    for (const auto& s : catalog.at("sounds")) {
        if (s.at("category").get<std::string>() != "music") continue;
        // The length comes from the catalogue, not from the WAV itself.
        const double seconds = s.at("seconds").get<double>();
        EXPECT_GE(seconds, 16.0) << s.at("file");
        EXPECT_LE(seconds, 30.0) << s.at("file");
    }
}

TEST(SoundAssets, OneShotsStartAndEndAtSilence) {
    const auto catalog = Catalog();
    for (const auto& s : catalog.at("sounds")) {
        if (s.at("loop").get<bool>()) continue;
        const auto file = s.at("file").get<std::string>();
        const auto wav = sfx::ReadWav((kSounds / file).string());
        ASSERT_TRUE(wav) << file;
        // front() and back() are undefined on an empty vector, so this has to stop the test first.
        ASSERT_FALSE(wav->samples.empty()) << file;
        // The limit is 1 % of full scale, or -40 dB. A one-shot that begins or stops further from
        // zero makes an audible step against the silence around it.
        EXPECT_LT(std::fabs(wav->samples.front()), 0.01f) << file;
        EXPECT_LT(std::fabs(wav->samples.back()), 0.01f) << file;
    }
}

}  // namespace
