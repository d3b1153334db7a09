// The generated pictures as the game will load them: every catalogued file exists as an 8-bit
// RGBA PNG of the catalogued size, small enough for phones, with sprite settings that make sense.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Walks the art manifest and holds each entry against the files on disk. Picture facts come
// straight from the first bytes of the PNG, so nothing is decoded, and sprite settings come from a
// JSON file beside the picture. The tests are independent, each loading the manifest again, and
// also compare the entries they visited with the totals the manifest states, so a list and its
// count cannot drift apart.
const std::filesystem::path kAssets = DR_ASSETS_DIR;

// A missing file throws here, and malformed JSON throws in the parser; either fails the running
// test with a message instead of going on with empty data.
nlohmann::json Load(const std::filesystem::path& rel) {
    std::ifstream f(kAssets / rel);
    if (!f) throw std::runtime_error("missing " + rel.string());
    return nlohmann::json::parse(f);
}

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int depth = 0, colorType = 0;
    bool ok = false;
};

// Reads only the first 26 bytes: the 8-byte signature, the length and name of the first chunk,
// then the start of its data with width, height, depth and colour type. A file that is missing,
// too short or not a PNG returns with `ok` false and zero sizes.
PngHeader ReadPngHeader(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::array<unsigned char, 26> b{};
    PngHeader h;
    if (!f.read(reinterpret_cast<char*>(b.data()), b.size())) return h;
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSig, kSig + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return h;
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 2, 0 make 512. The cast
    // before shifting keeps a top byte of 128 or more from overflowing a signed int.
    auto be32 = [&](int i) {
        return static_cast<std::uint32_t>(b[i]) << 24 | static_cast<std::uint32_t>(b[i + 1]) << 16 |
               static_cast<std::uint32_t>(b[i + 2]) << 8 | b[i + 3];
    };
    h.width = be32(16);
    h.height = be32(20);
    h.depth = b[24];
    h.colorType = b[25];
    h.ok = true;
    return h;
}

TEST(ArtManifest, EveryPictureIsAnRgbaPngOfTheListedSize) {
    const auto m = Load("art_manifest.json");
    std::size_t count = 0;
    for (const auto& [category, list] : m.at("pictures").items()) {
        EXPECT_FALSE(list.empty()) << category;
        for (const auto& e : list) {
            const std::string file = e.at("file");
            const PngHeader h = ReadPngHeader(kAssets / file);
            // The sizes mean nothing without a valid header, so the test ends at the first
            // unreadable picture.
            ASSERT_TRUE(h.ok) << file;
            EXPECT_EQ(h.depth, 8) << file;
            EXPECT_EQ(h.colorType, 6) << file << " should be RGBA";
            EXPECT_EQ(h.width, e.at("pixels")[0].get<std::uint32_t>()) << file;
            EXPECT_EQ(h.height, e.at("pixels")[1].get<std::uint32_t>()) << file;
            EXPECT_LE(std::max(h.width, h.height), 2048u) << file << " is too large for older phones";
            ++count;
        }
    }
    EXPECT_EQ(count, m.at("counts").at("pictures").get<std::size_t>());
}

TEST(ArtManifest, SpriteSettingsBesideEachPictureAreUsable) {
    const auto m = Load("art_manifest.json");
    for (const auto& [category, list] : m.at("pictures").items()) {
        for (const auto& e : list) {
            std::filesystem::path side = std::string(e.at("file"));
            // The settings share the picture's folder and stem, so `a/b.png` is described by
            // `a/b.json`.
            side.replace_extension(".json");
            ASSERT_TRUE(std::filesystem::exists(kAssets / side)) << side;
            const auto s = Load(side);
            ASSERT_TRUE(s.at("pivot").is_array() && s.at("pivot").size() == 2) << side;
            EXPECT_GT(s.at("pixelsPerUnit").get<double>(), 0.0) << side;
            // The border is optional. Entries 0 and 2 share the width, 1 and 3 the height, and
            // each pair must leave some middle: 20 and 20 on a 64 pixel width leave 24, while 32
            // and 32 would fail.
            if (s.contains("border")) {
                const auto& b = s.at("border");
                ASSERT_EQ(b.size(), 4u) << side;
                const double w = e.at("pixels")[0], h = e.at("pixels")[1];
                EXPECT_LT(b[0].get<double>() + b[2].get<double>(), w) << side << ": borders wider than the picture";
                EXPECT_LT(b[1].get<double>() + b[3].get<double>(), h) << side << ": borders taller than the picture";
            }
        }
    }
}

TEST(ArtManifest, ListsEverySound) {
    const auto m = Load("art_manifest.json");
    std::size_t n = 0;
    for (const auto& [category, list] : m.at("sounds").items()) {
        for (const auto& e : list) {
            EXPECT_TRUE(std::filesystem::exists(kAssets / std::string(e.at("file")))) << e.at("file");
            ++n;
        }
    }
    // Counted over all categories, so adding a sound to a list also means raising the stated
    // total.
    EXPECT_EQ(n, m.at("counts").at("sounds").get<std::size_t>());
    EXPECT_EQ(m.at("sounds").at("music").size(), 2u);
}

}  // namespace
