// Encoding a painted 512 x 512 panel as PNG, as the car file stores it. "ours" is the texture's
// own encoder at its fast setting; "anchor" calls libpng directly at zlib level 1 without row
// filters, on the same pixels in the same row order.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Color32;

constexpr int kPanel = 512;

// A panel in its plain colour with a few soft strokes and a sticker-like patch over it.
engine::Texture2D PaintedPanel() {
  engine::Texture2D t(kPanel, kPanel);
  t.Fill(Color32{40, 90, 200, 255});
  for (int y = 0; y < kPanel; ++y) {
    for (int x = 0; x < kPanel; ++x) {
      const float stroke = std::fabs(float(y) - 256.0f - 60.0f * std::sin(float(x) / 40.0f));
      if (stroke < 18.0f) t.SetPixel32(x, y, Color32{230, std::uint8_t(60 + stroke * 5), 30, 255});
      const bool sticker = x > 300 && x < 420 && y > 60 && y < 180;
      if (sticker) t.SetPixel32(x, y, Color32{std::uint8_t(x), std::uint8_t(y), 90, 255});
    }
  }
  return t;
}

void PanelPngOurs(benchmark::State& state) {
  const engine::Texture2D panel = PaintedPanel();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> png = panel.EncodeToPNG(engine::PngCodec::Compression::Fast);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = double(bytes);
}

struct Sink {
  std::vector<std::uint8_t> out;
};

void Write(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  sink->out.insert(sink->out.end(), data, data + length);
}

void Flush(png_structp) {}

// Only plain locals here: libpng longjmps back into this frame on an error.
bool EncodeLevelOneUnfiltered(Sink* sink, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, Write, Flush);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, kPanel, kPanel, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void PanelPngAnchor(benchmark::State& state) {
  const engine::Texture2D panel = PaintedPanel();
  std::vector<png_bytep> rows(kPanel);
  for (int i = 0; i < kPanel; ++i) {
    // Bottom row first in memory, top row first in the file.
    rows[std::size_t(i)] = reinterpret_cast<png_bytep>(const_cast<Color32*>(panel.data())) +
                           std::size_t(kPanel - 1 - i) * kPanel * 4;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    Sink sink;
    sink.out.reserve(std::size_t(kPanel) * kPanel + 1024);
    if (!EncodeLevelOneUnfiltered(&sink, rows.data())) {
      state.SkipWithError("libpng failed");
      break;
    }
    bytes = sink.out.size();
    benchmark::DoNotOptimize(sink.out.data());
  }
  state.counters["bytes"] = double(bytes);
}

}  // namespace

BENCHMARK(PanelPngOurs)->Name("PanelPng/ours");
BENCHMARK(PanelPngAnchor)->Name("PanelPng/anchor");
