#include "PanelCompositor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Units.h"

namespace engine {

namespace {

// Steps of the band's travel per turn; finer than a pixel on any panel we draw.
constexpr int kPhaseSteps = 1024;
constexpr float kBandHalfWidth = 0.14f;
constexpr float kBandSlant = 0.35f;

inline std::uint8_t Mul(std::uint8_t a, std::uint8_t b) { return std::uint8_t((unsigned(a) * unsigned(b) + 127u) / 255u); }

}  // namespace

float PanelCompositor::ReflectionPhase(const Matrix4x4& m) {
  // A rotation about y maps x onto (cos, 0, -sin); its angle places the band.
  float degrees = Units::RadiansToDegrees(std::atan2(-m.m[2][0], m.m[0][0]));
  float phase = degrees / 360.0f;
  return phase - std::floor(phase);
}

const Texture2D& PanelCompositor::Compose(const Sprite& sprite, const Texture2D* paint, const Matrix4x4* reflection,
                                          float strength) {
  const Texture2D& base = *sprite.texture();
  Key key;
  key.baseId = base.instanceId();
  key.baseVersion = base.version();
  key.rect = sprite.rect();
  if (paint) {
    key.paintId = paint->instanceId();
    key.paintVersion = paint->version();
  }
  if (reflection) {
    key.phaseStep = int(std::lround(ReflectionPhase(*reflection) * kPhaseSteps)) % kPhaseSteps;
    key.strength = strength;
  }
  if (m_valid && key == m_key) return *m_texture;

  const int x0 = int(std::lround(key.rect.x)), y0 = int(std::lround(key.rect.y));
  const int w = std::max(0, int(std::lround(key.rect.width))), h = std::max(0, int(std::lround(key.rect.height)));
  if (!m_texture || m_texture->width() != w || m_texture->height() != h) {
    m_texture = std::make_unique<Texture2D>(w, h);
  }
  m_texture->filterMode = base.filterMode;

  std::vector<Color32> out = base.GetPixels32(x0, y0, w, h);
  out.resize(std::size_t(w) * std::size_t(h));

  if (paint && paint->width() > 0 && paint->height() > 0) {
    // The painted texture covers the whole sprite texture; sample it at the same place.
    const int pw = paint->width(), ph = paint->height();
    const int bw = std::max(1, base.width()), bh = std::max(1, base.height());
    const Color32* pp = paint->data();
    for (int j = 0; j < h; ++j) {
      const int py = std::min(ph - 1, (y0 + j) * ph / bh);
      Color32* row = out.data() + std::size_t(j) * std::size_t(w);
      for (int i = 0; i < w; ++i) {
        const int px = std::min(pw - 1, (x0 + i) * pw / bw);
        const Color32 p = pp[std::size_t(py) * std::size_t(pw) + std::size_t(px)];
        Color32& c = row[i];
        c = {Mul(c.r, p.r), Mul(c.g, p.g), Mul(c.b, p.b), Mul(c.a, p.a)};
      }
    }
  }

  if (reflection && strength > 0.0f && w > 0 && h > 0) {
    const float center = -kBandSlant + float(key.phaseStep) / kPhaseSteps * (1.0f + 3.0f * kBandSlant);
    for (int j = 0; j < h; ++j) {
      const float v = (float(j) + 0.5f) / float(h);
      Color32* row = out.data() + std::size_t(j) * std::size_t(w);
      for (int i = 0; i < w; ++i) {
        Color32& c = row[i];
        if (c.a == 0) continue;
        const float s = (float(i) + 0.5f) / float(w) + kBandSlant * v;
        float k = 1.0f - std::fabs(s - center) / kBandHalfWidth;
        if (k <= 0.0f) continue;
        k = k * k * (3.0f - 2.0f * k) * std::min(strength, 1.0f);
        c.r = std::uint8_t(c.r + std::lround((255 - c.r) * k));
        c.g = std::uint8_t(c.g + std::lround((255 - c.g) * k));
        c.b = std::uint8_t(c.b + std::lround((255 - c.b) * k));
      }
    }
  }

  m_texture->SetPixels32(out);
  m_texture->Apply();
  m_key = key;
  m_valid = true;
  // A panel composed once (a car standing still) needs its picture's pixels no more; one that
  // composes again (a moving reflection) keeps them after the second decoding.
  if (++m_composeCount == 1) base.ReleasePixels();
  return *m_texture;
}

}  // namespace engine
