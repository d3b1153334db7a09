#pragma once
// A small picture to draw charts on: a fixed-size RGBA image with a fill, rectangles and lines,
// which becomes a PNG file or the pixels of a texture. (0, 0) is the top-left pixel, y grows down.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Result.h"

namespace Records {

class ChartCanvas {
 public:
  /// Sizes are limited to 1..2048 pixels a side.
  ChartCanvas(int width, int height, engine::Color32 background);

  int width() const { return m_width; }
  int height() const { return m_height; }
  /// Rows top first.
  const std::vector<engine::Color32>& pixels() const { return m_pixels; }
  engine::Color32 At(int x, int y) const;
  /// The pixels with the bottom row first, as a texture keeps them.
  std::vector<engine::Color32> BottomRowFirst() const;

  /// Pixels outside the canvas are skipped.
  void FillRect(int x, int y, int w, int h, engine::Color32 c);
  /// A line `thickness` pixels wide from (x0, y0) to (x1, y1), in pixels (fractions allowed).
  void Line(float x0, float y0, float x1, float y1, engine::Color32 c, int thickness = 1);

  std::vector<std::uint8_t> EncodePng() const;
  /// Writes the PNG atomically, making the folder; the message says what failed.
  engine::Result<void> SavePng(const std::filesystem::path& file) const;

 private:
  void Plot(int x, int y, engine::Color32 c, int thickness);

  int m_width;
  int m_height;
  std::vector<engine::Color32> m_pixels;
};

}  // namespace Records
