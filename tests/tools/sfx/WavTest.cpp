/*
 * Encodes a few samples to WAV bytes in memory and checks that they decode to the same values.
 * Damaged inputs are made by patching or cutting those good bytes, so each differs from a valid
 * file in one respect. The last test goes through real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "Wav.h"

namespace {

// The offsets patched below count on a 44-byte header, with the data size at byte 40 and the
// samples after it.
std::vector<unsigned char> Sample() {
    return sfx::EncodeWav({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f}, 22050);
}

TEST(Wav, RoundTripsMonoSixteenBit) {
    const auto wav = sfx::DecodeWav(Sample());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    ASSERT_EQ(wav->samples.size(), 6u);
    EXPECT_NEAR(wav->samples[1], 0.5f, 1e-4);
    EXPECT_NEAR(wav->samples[2], -0.5f, 1e-4);
    // The largest positive 16-bit value is 32767, so the 2.0 comes back just below 1.
    EXPECT_NEAR(wav->samples[5], 32767.0f / 32768.0f, 1e-6) << "values beyond full scale are clamped";
}

TEST(Wav, RefusesDamagedFiles) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    auto truncated = Sample();
    // The header still announces the full data size, and the odd count also splits a sample.
    truncated.resize(truncated.size() - 3);
    auto eightBit = Sample();
    eightBit[34] = 8;  // bits per sample
    auto hugeChunk = Sample();
    // Little-endian, these four bytes read 0x7FFFFFFF, so adding an offset to the size in signed
    // 32-bit arithmetic would overflow.
    hugeChunk[40] = 0xFF;  // data size far past the end
    hugeChunk[41] = 0xFF;
    hugeChunk[42] = 0xFF;
    hugeChunk[43] = 0x7F;
    auto notWave = Sample();
    notWave[8] = 'X';
    const auto whole = Sample();
    // Twelve bytes hold the RIFF tag, the size and the WAVE tag, but no chunk.
    const std::vector<unsigned char> headerOnly(whole.begin(), whole.begin() + 12);
    const std::vector<Case> cases = {
        {"empty", {}}, {"truncated data", truncated}, {"8-bit", eightBit}, {"chunk past the end", hugeChunk},
        {"not WAVE", notWave}, {"header only", headerOnly},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sfx::DecodeWav(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(Wav, WritesAtomicallyAndRefusesOversizedReads) {
    const test::TempFolder tmp("wav");
    const std::filesystem::path& dir = tmp.path();
    const auto path = (dir / "tone.wav").string();
    ASSERT_TRUE(sfx::WriteWav(path, std::vector<float>(1000, 0.25f), 44100));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    const auto back = sfx::ReadWav(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples.size(), 1000u);
    std::string error;
    // A thousand 16-bit samples take 2000 bytes, well over the limit of 100 passed here.
    EXPECT_FALSE(sfx::ReadWav(path, &error, 100));
    EXPECT_NE(error.find("larger"), std::string::npos);
    EXPECT_FALSE(sfx::ReadWav((dir / "missing.wav").string(), &error));
}

}  // namespace
