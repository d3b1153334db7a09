/*
 * Keeps an image as one array of pixels, row after row, and changes it only through FillRect,
 * which does the clipping. Line steps along its length and calls Plot, which stamps a square with
 * FillRect. EncodePng and BottomRowFirst make copies in other forms and leave the canvas as it is.
 */
#include "race/records/ChartCanvas.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/render/PngCodec.h"
#include "engine/serialization/FileIO.h"

namespace Records {

namespace {
constexpr int kMaxSide = 2048;
}

// The pixel array is sized from the limited members, which works because they are declared before
// it and so are set first.
ChartCanvas::ChartCanvas(int width, int height, engine::Color32 background)
    : m_width(std::clamp(width, 1, kMaxSide)), m_height(std::clamp(height, 1, kMaxSide)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), background) {}

engine::Color32 ChartCanvas::At(int x, int y) const {
  // A position outside reads the nearest edge pixel, so (-3, 5) gives (0, 5). This needs sides of
  // at least 1, which the constructor ensures.
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

std::vector<engine::Color32> ChartCanvas::BottomRowFirst() const {
  std::vector<engine::Color32> rows(m_pixels.size());
  // With a height of 3, rows 0, 1, 2 go to 2, 1, 0.
  for (int y = 0; y < m_height; ++y)
    std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width, m_width,
                rows.begin() + static_cast<std::ptrdiff_t>(m_height - 1 - y) * m_width);
  return rows;
}

void ChartCanvas::FillRect(int x, int y, int w, int h, engine::Color32 c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The ends are exclusive: x = -2 with w = 5 fills columns 0 to 2.
  const int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
  for (int j = y0; j < y1; ++j)
    std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(j) * m_width + x0, std::max(x1 - x0, 0), c);
}

void ChartCanvas::Plot(int x, int y, engine::Color32 c, int thickness) {
  // Thickness 3 covers x - 1 to x + 1; an even one leans to the upper left, so 2 covers x - 1 and
  // x.
  const int half = thickness / 2;
  FillRect(x - half, y - half, thickness, thickness, c);
}

void ChartCanvas::Line(float x0, float y0, float x1, float y1, engine::Color32 c, int thickness) {
  // Infinite or NaN ends have no pixel to round to.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  // One plot per pixel step along the longer axis, limited to the canvas' size.
  const float steps = std::min(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)), static_cast<float>(2 * kMaxSide));
  // At least one step, so that a line of no length still plots its point and t doesn't divide by
  // zero.
  const int n = std::max(1, static_cast<int>(std::ceil(steps)));
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    Plot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)), c, thickness);
  }
}

std::vector<std::uint8_t> ChartCanvas::EncodePng() const { return engine::PngCodec::Encode(m_width, m_height, m_pixels); }

engine::Result<void> ChartCanvas::SavePng(const std::filesystem::path& file) const {
  // With an error code the call reports failure here instead of throwing.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return engine::Result<void>::Fail("cannot make the folder of " + file.string() + ": " + ec.message());
  return engine::WriteFileAtomically(file, EncodePng());
}

}  // namespace Records
