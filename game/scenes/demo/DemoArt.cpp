/*
 * Computes two sprites and a sound clip from formulas. The sprite makers test each pixel at its
 * centre, leave those outside the shape unwritten, and call Apply once after the last write. Each
 * function builds its result afresh on every call and keeps no copy.
 */
#include "scenes/demo/DemoArt.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Mathf.h"
#include "engine/core/Units.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace scenes::demo {

using engine::Color32;

std::shared_ptr<engine::Sprite> MakeFrameSprite(int size, int border, Color32 edge, Color32 fill) {
  auto tex = std::make_shared<engine::Texture2D>(size, size);
  const float radius = float(border);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f, s = float(size);
      // Inside a corner square the outline is a quarter circle, elsewhere the nearest side.
      const float cx = std::max({radius - px, px - (s - radius), 0.0f});
      const float cy = std::max({radius - py, py - (s - radius), 0.0f});
      float inset = std::min({px, py, s - px, s - py});
      // With size 24 and border 8, pixel (0, 0) has cx = cy = 7.5, so d is about 10.6 and it is
      // skipped; pixel (12, 0) has cx = 0 and keeps its side inset of 0.5.
      if (cx > 0.0f && cy > 0.0f) {
        const float d = std::sqrt(cx * cx + cy * cy);
        if (d > radius) continue;
        inset = radius - d;
      }
      // The edge colour takes insets below half the border, so a border of 8 gives an outline 4
      // pixels wide.
      tex->SetPixel32(x, y, inset < radius * 0.5f ? edge : fill);
    }
  }
  tex->Apply();
  // The slice width equals the corner radius, so stretching the middle leaves the rounded corners
  // in shape.
  const float b = float(border);
  return engine::Sprite::Create(tex, engine::Rect(0, 0, float(size), float(size)), {0.5f, 0.5f}, 100.0f,
                                engine::SpriteBorder{b, b, b, b});
}

std::shared_ptr<engine::Sprite> MakeWheelSprite(Color32 hub) {
  constexpr int kSize = 128;
  auto tex = std::make_shared<engine::Texture2D>(kSize, kSize);
  const Color32 tyre{30, 30, 34, 255}, rim{190, 195, 205, 255}, dark{90, 95, 105, 255};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = float(x) + 0.5f - 64.0f, dy = float(y) + 0.5f - 64.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > 63.0f) continue;
      Color32 c = tyre;
      if (r < 46.0f) {
        // Five spokes: bright within 10 degrees of each spoke's axis.
        const float a = engine::Units::RadiansToDegrees(std::atan2(dy, dx)) + 360.0f;
        // atan2 can be negative and fmod keeps the sign, hence the 360 added above: -5 degrees
        // becomes 355, k is 67, and the pixel belongs to the spoke at 0.
        const float k = std::fmod(a, 72.0f);
        c = (k < 10.0f || k > 62.0f || r > 40.0f) ? rim : dark;
      }
      // Tested last, so the hub covers the inner ends of the spokes.
      if (r < 14.0f) c = hub;
      tex->SetPixel32(x, y, c);
    }
  }
  tex->Apply();
  return engine::Sprite::Create(tex, 100.0f);
}

std::shared_ptr<engine::AudioClip> MakeHumClip() {
  constexpr int kRate = 44100;
  std::vector<std::int16_t> samples(kRate);
  // Whole numbers of cycles per second, so the end meets the start.
  for (int i = 0; i < kRate; ++i) {
    const float t = float(i) / float(kRate);
    const float w = 2.0f * engine::Mathf::PI * t;
    const float v = 0.5f * std::sin(w * 110.0f) + 0.25f * std::sin(w * 220.0f) + 0.12f * std::sin(w * 330.0f) +
                    0.08f * std::sin(w * 55.0f);
    // The four amplitudes add up to 0.95, so a sample stays within 11400 and fits 16 bits.
    samples[std::size_t(i)] = std::int16_t(v * 12000.0f);
  }
  return std::make_shared<engine::AudioClip>("hum", 1, kRate, std::move(samples));
}

}  // namespace scenes::demo
