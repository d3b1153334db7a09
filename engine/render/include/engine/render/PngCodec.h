#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// PNG encoding and decoding of 8-bit RGBA images (libpng). Any PNG colour type and bit depth
/// decodes to RGBA; images larger than kMaxSize on a side are refused before any allocation.
class PngCodec {
 public:
  static constexpr int kMaxSize = 8192;

  enum class RowOrder { TopFirst, BottomFirst };
  /// Small: zlib's default level with adaptive row filters (pictures kept on disk). Fast: level 1
  /// without filters, several times quicker on large flat images (painted panels saved in play).
  enum class Compression { Small, Fast };

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    /// Empty on success; otherwise why the bytes were refused.
    std::string error;
    bool ok() const { return error.empty(); }
  };

  /// Never throws on bad bytes: the result carries the error instead.
  static Image Decode(std::span<const std::uint8_t> bytes, RowOrder order = RowOrder::TopFirst);
  /// `pixels` holds width * height pixels in `order`; an empty result means the arguments were bad.
  static std::vector<std::uint8_t> Encode(int width, int height, std::span<const Color32> pixels,
                                          RowOrder order = RowOrder::TopFirst,
                                          Compression compression = Compression::Small);
};

}  // namespace engine
