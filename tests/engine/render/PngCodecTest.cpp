/*
 * Checks PNG encoding and decoding through both the codec and the texture class that uses it.
 * Generated gradients go out and back in each compression mode, then damaged or lying files are
 * fed to the decoder. A refused file must yield no pixels and leave the receiving texture as it
 * was. Two helpers at the end forge a header with a matching checksum, so that a wrong size is the
 * only thing to object to.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Alpha encodes x and green encodes y, so no two pixels are equal at the sizes used here and a
// flipped, shifted or swapped row shows up in a comparison.
Texture2D MakeGradient(int w, int h) {
  Texture2D t(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      t.SetPixel32(x, y, Color32{std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(x ^ y), std::uint8_t(255 - x)});
    }
  }
  return t;
}

class PngCodecCompression : public ::testing::TestWithParam<PngCodec::Compression> {};

TEST_P(PngCodecCompression, RoundTripKeepsEveryPixelAndTheBottomLeftOrigin) {
  Texture2D original = MakeGradient(13, 9);
  std::vector<std::uint8_t> png = original.EncodeToPNG(GetParam());
  ASSERT_FALSE(png.empty());

  Texture2D decoded;
  ASSERT_TRUE(decoded.LoadImage(png));
  EXPECT_EQ(decoded.width(), 13);
  EXPECT_EQ(decoded.height(), 9);
  EXPECT_EQ(decoded.GetPixels32(), original.GetPixels32());

  // The PNG's first row is the texture's top row.
  PngCodec::Image top = PngCodec::Decode(png, PngCodec::RowOrder::TopFirst);
  ASSERT_TRUE(top.ok());
  EXPECT_EQ(top.pixels[0], original.GetPixel32(0, 8));
}

INSTANTIATE_TEST_SUITE_P(Both, PngCodecCompression,
                         ::testing::Values(PngCodec::Compression::Small, PngCodec::Compression::Fast));

TEST(PngCodec, RejectsBadBytesAndLeavesTheTextureUnchanged) {
  Texture2D original = MakeGradient(16, 16);
  std::vector<std::uint8_t> good = original.EncodeToPNG();

  // The fixed seed gives the same noise on every run.
  std::mt19937 rng(7);
  std::vector<std::uint8_t> random(512);
  for (auto& b : random) b = std::uint8_t(rng());
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
  std::vector<std::uint8_t> randomWithSignature = random;
  std::memcpy(randomWithSignature.data(), good.data(), 8);
  std::vector<std::uint8_t> corruptData = good;
  // The signature and the IHDR chunk take the first 8 + 25 = 33 bytes and the closing IEND chunk
  // the last 12. Both stay intact, so the damage lies between them.
  for (std::size_t i = 40; i < corruptData.size() - 12; ++i) corruptData[i] ^= 0x5a;

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"empty", {}},
               {"random", random},
               {"signature then noise", randomWithSignature},
               {"truncated", truncated},
               {"corrupt data", corruptData}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngCodec::Image image = PngCodec::Decode(c.bytes);
    EXPECT_FALSE(image.ok());
    EXPECT_TRUE(image.pixels.empty());

    // Its size differs from the 16 x 16 source, so a load that fails halfway would show in the
    // width as well as in the pixels.
    Texture2D target = MakeGradient(4, 3);
    auto before = target.GetPixels32();
    EXPECT_FALSE(target.LoadImage(c.bytes));
    EXPECT_EQ(target.width(), 4);
    EXPECT_EQ(target.GetPixels32(), before);
  }
}

// Rewrites the IHDR size of a valid PNG and fixes the chunk CRC, so only the size is wrong.
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h);

TEST(PngCodec, RefusesHugeDeclaredSizesBeforeAllocating) {
  std::vector<std::uint8_t> good = MakeGradient(8, 8).EncodeToPNG();
  // 8193 x 16 is only 131,088 pixels and tests the limit on a single side; 8192 x 8192 tests the
  // total, 256 MiB at four bytes a pixel.
  for (auto [w, h] : {std::pair{100000u, 100000u}, std::pair{8193u, 16u}, std::pair{8192u, 8192u}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    PngCodec::Image image = PngCodec::Decode(WithDeclaredSize(good, w, h));
    EXPECT_FALSE(image.ok());
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_FALSE(image.error.empty());
  }
}

TEST(PngCodec, EncodeRefusesMismatchedPixelCounts) {
  std::vector<Color32> pixels(5);
  // 2 x 3 needs six pixels and gets five. The next call's count does match its size, but an empty
  // image is refused too.
  EXPECT_TRUE(PngCodec::Encode(2, 3, pixels).empty());
  EXPECT_TRUE(PngCodec::Encode(0, 0, {}).empty());
}

// The CRC-32 that PNG chunks use, one bit at a time. Subtracting the low bit from zero gives a
// mask of all ones or all zeros, so the polynomial is applied only when that bit is set.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Works on its own copy of the bytes, which must hold at least the signature and the whole IHDR
// chunk, 33 bytes, as nothing checks the length.
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h) {
  // Signature (8), length (4), "IHDR" (4), then width and height big-endian.
  auto put = [&](std::size_t at, std::uint32_t v) {
    png[at] = std::uint8_t(v >> 24), png[at + 1] = std::uint8_t(v >> 16);
    png[at + 2] = std::uint8_t(v >> 8), png[at + 3] = std::uint8_t(v);
  };
  put(16, w);
  put(20, h);
  // Comes after both sizes because the checksum covers them: 17 bytes from offset 12, the 4 of the
  // chunk type and the 13 of its data. It is stored right behind them, at 29.
  put(29, Crc32(png.data() + 12, 17));
  return png;
}

}  // namespace
}  // namespace engine
