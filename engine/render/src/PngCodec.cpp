/*
 * Converts between PNG bytes in memory and 8-bit RGBA pixels through libpng. Decode() and Encode()
 * own the buffers and contexts, while DecodeInto() and EncodeInto() hold the setjmp frames and
 * make the libpng calls. libpng pulls input through ReadBytes() and pushes output through
 * WriteBytes(); a failure goes to OnError(), which stores the message and jumps back to the setjmp
 * point, where the libpng structs are freed. Decode() then reports the failure in Image::error,
 * and Encode() reports it as an empty vector.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

// State shared with libpng's callbacks. It lives in the caller's frame, outside the function
// that calls setjmp, so a longjmp out of libpng never skips a destructor.
struct ReadContext {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
  std::string error;
  std::vector<png_bytep> rows;
};

struct WriteContext {
  std::vector<std::uint8_t> out;
  std::string error;
};

void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  // The first message is kept, so a later error cannot hide the original cause.
  if (error->empty()) *error = message ? message : "unknown libpng error";
  png_longjmp(png, 1);
}

// Warnings are dropped, so a file that merely triggers one still decodes.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* ctx = static_cast<ReadContext*>(png_get_io_ptr(png));
  // Subtracting avoids the overflow that offset + length could hit, and it cannot wrap because
  // offset stays at or below the size. With 100 bytes and offset 90, a request for 20 exceeds the
  // 10 left and png_error() leaves the function.
  if (length > ctx->bytes.size() - ctx->offset) {
    png_error(png, "truncated PNG data");
  }
  std::memcpy(data, ctx->bytes.data() + ctx->offset, length);
  ctx->offset += length;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* ctx = static_cast<WriteContext*>(png_get_io_ptr(png));
  ctx->out.insert(ctx->out.end(), data, data + length);
}

void FlushBytes(png_structp) {}

// Only plain locals here: libpng may longjmp back into this frame.
bool DecodeInto(ReadContext* ctx, PngCodec::Image* image, PngCodec::RowOrder order) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx->error, OnError, OnWarning);
  if (!png) {
    ctx->error = "out of memory creating the PNG reader";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    ctx->error = "out of memory creating the PNG reader";
    return false;
  }
  // A jump from OnError() lands here with a non-zero value. png and info were set before setjmp
  // and are not changed until they are destroyed, so they still hold valid values for the
  // clean-up.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, ctx, ReadBytes);
  png_set_user_limits(png, PngCodec::kMaxSize, PngCodec::kMaxSize);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  // Deflate cannot expand more than about 1032:1, so a header declaring far more pixel data
  // than the file could hold is refused before the pixel buffer is allocated.
  std::uint64_t rawBytes = (std::uint64_t(png_get_rowbytes(png, info)) + 1) * height;
  // The + 1 above counts the filter byte of a row. An 8-bit RGBA image of 1000 x 1000 needs 4001 *
  // 1000 = 4,001,000 raw bytes, so a file under 3,634 bytes is refused. The 4096 gives tiny files
  // some slack.
  if (rawBytes > std::uint64_t(ctx->bytes.size()) * 1100 + 4096) {
    png_error(png, "PNG declares a size its data cannot hold");
  }
  // From here the transforms bring the accepted colour types to four bytes per pixel. A 1-bit grey
  // image, for instance, becomes 8-bit grey, then RGB, then gains an opaque alpha byte from the
  // filler.
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // Must follow the transform requests: it makes png_get_rowbytes() report the converted row,
  // which the next check compares with the buffer's stride.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unsupported PNG pixel layout");

  image->width = static_cast<int>(width);
  image->height = static_cast<int>(height);
  image->pixels.resize(std::size_t(width) * height);
  ctx->rows.resize(height);
  auto* base = reinterpret_cast<png_bytep>(image->pixels.data());
  // libpng delivers rows top first, so the pointer table does the flipping. With BottomFirst and
  // height 3, file rows 0, 1, 2 land in image rows 2, 1, 0.
  for (png_uint_32 i = 0; i < height; ++i) {
    png_uint_32 row = order == PngCodec::RowOrder::TopFirst ? i : height - 1 - i;
    ctx->rows[i] = base + std::size_t(row) * width * 4;
  }
  png_read_image(png, ctx->rows.data());
  // Reads on to the end of the file, so data cut off after the last pixel row still fails the
  // decode.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool EncodeInto(WriteContext* ctx, int width, int height, const std::vector<png_bytep>* rows,
                PngCodec::Compression compression) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx->error, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, ctx, WriteBytes, FlushBytes);
  // Fast trades file size for speed: the lowest compressing zlib level and no row filtering.
  if (compression == PngCodec::Compression::Fast) {
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows->data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

PngCodec::Image PngCodec::Decode(std::span<const std::uint8_t> bytes, RowOrder order) {
  Image image;
  // The length test comes first because png_sig_cmp() reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    image.error = "not a PNG file (bad signature)";
    return image;
  }
  ReadContext ctx;
  ctx.bytes = bytes;
  if (!DecodeInto(&ctx, &image, order)) {
    // Drops pixels and sizes that were filled in before the failure; the message survives because
    // it sits in ctx.
    image = Image{};
    image.error = ctx.error.empty() ? "PNG decoding failed" : ctx.error;
  }
  return image;
}

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, std::span<const Color32> pixels, RowOrder order,
                                           Compression compression) {
  // The signs are checked before the casts, since a negative int would turn into a huge size_t.
  if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize ||
      pixels.size() != std::size_t(width) * std::size_t(height)) {
    return {};
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // The cast drops const for libpng's signature; writing does not modify the rows. It also relies
  // on Color32 being four bytes in RGBA order.
  auto* base = reinterpret_cast<png_bytep>(const_cast<Color32*>(pixels.data()));
  for (int i = 0; i < height; ++i) {
    int row = order == RowOrder::TopFirst ? i : height - 1 - i;
    rows[std::size_t(i)] = base + std::size_t(row) * std::size_t(width) * 4;
  }
  WriteContext ctx;
  // A starting guess of one byte per pixel, a quarter of the raw size; WriteBytes() grows the
  // buffer when that is too small.
  ctx.out.reserve(std::size_t(width) * std::size_t(height) + 1024);
  if (!EncodeInto(&ctx, width, height, &rows, compression)) return {};
  // The explicit move is needed because a member of a local is not moved from implicitly on
  // return.
  return std::move(ctx.out);
}

}  // namespace engine
