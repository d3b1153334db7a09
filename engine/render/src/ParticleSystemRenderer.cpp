/*
 * Draws a ParticleSystem's particles as squares, or as strips stretched along their velocity, and
 * reports bounds for them. bounds() and Render() both reach the system through system() and take
 * strip lengths from StretchedLength(), so a change to the length formula reaches culling and
 * drawing together. Render() settles texture, blend mode and material colour once, then passes the
 * particles one by one to the SceneView.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneView.h"

namespace engine {

const std::shared_ptr<Texture2D>& ParticleSystemRenderer::DefaultTexture() {
  static const std::shared_ptr<Texture2D> dot = [] {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float dx = (float(x) + 0.5f) / kSize * 2.0f - 1.0f, dy = (float(y) + 0.5f) / kSize * 2.0f - 1.0f;
        // k is 1 at the centre and 0 from the inscribed circle outwards; k * k * (3 - 2k) eases
        // both ends of the fade. Pixel (15, 15) gives k of about 0.956 and alpha 254, while corner
        // (0, 0) clamps to alpha 0.
        float k = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
        t->SetPixel32(x, y, Color32{255, 255, 255, std::uint8_t(std::lround(k * k * (3.0f - 2.0f * k) * 255.0f))});
      }
    }
    t->SetName("Default-Particle");
    t->Apply();
    return t;
  }();
  return dot;
}

ParticleSystem* ParticleSystemRenderer::system() const {
  // The look-up is repeated for as long as it finds nothing, so a system added later is still
  // picked up.
  if (!m_system) m_system = GetComponent<ParticleSystem>();
  return m_system.get();
}

float ParticleSystemRenderer::StretchedLength(float size, float speed) const {
  // With size 0.5, lengthScale 2, speed 3 and velocityScale 0.1 the length is 1.0 + 0.3 = 1.3.
  return size * lengthScale + speed * velocityScale;
}

Bounds ParticleSystemRenderer::bounds() const {
  ParticleSystem* ps = system();
  if (!ps || ps->particles().empty()) return Bounds(transform().position(), Vector3{});
  bool first = true;
  Bounds b;
  for (const auto& p : ps->particles()) {
    const float size = ps->CurrentSize(p);
    // A stretched particle may turn any way: its longer side bounds it.
    const float extent = renderMode == RenderMode::Stretch
                             ? std::max(size, StretchedLength(size, ps->WorldVelocity(p).magnitude()))
                             : size;
    Bounds one(ps->WorldPosition(p), Vector3{extent, extent, 0.0f});
    // Seeding from the first particle keeps the default box out of the union.
    if (first) {
      b = one;
      first = false;
    } else {
      b.Encapsulate(one);
    }
  }
  return b;
}

void ParticleSystemRenderer::Render(SceneView& view) {
  ParticleSystem* ps = system();
  if (!ps || ps->particles().empty()) return;
  const Texture2D* texture = nullptr;
  Rect source;
  // The sprite wins over the material's texture, and the built-in dot is the last resort.
  if (sprite && sprite->texture()) {
    texture = sprite->texture().get();
    source = sprite->rect();
  } else if (sharedMaterial && sharedMaterial->FindTexture("_MainTex")) {
    texture = sharedMaterial->FindTexture("_MainTex");
    source = texture->rect();
  } else {
    texture = DefaultTexture().get();
    source = texture->rect();
  }
  const BlendMode blend = blendMode();
  const Color materialColor = sharedMaterial ? sharedMaterial->color() : Color::white();
  for (const auto& p : ps->particles()) {
    Color c = view.Lit(ps->CurrentColor(p) * materialColor, blend);
    const float size = ps->CurrentSize(p);
    if (renderMode == RenderMode::Stretch) {
      const Vector3 velocity = ps->WorldVelocity(p);
      view.DrawStretched(texture, source, ps->WorldPosition(p), velocity, StretchedLength(size, velocity.magnitude()),
                         size, c, blend);
    } else {
      view.DrawBillboard(texture, source, ps->WorldPosition(p), size, c, blend);
    }
  }
}

void ParticleSystemRenderer::Deserialize(const FieldReader& reader) {
  Renderer::Deserialize(reader);
  reader.ReadAsset("sprite", sprite);
  reader.ReadEnum("renderMode", renderMode, kRenderModeNames);
  reader.Read("lengthScale", lengthScale);
  reader.Read("velocityScale", velocityScale);
  // One negative factor resets both: with 1 and 0 StretchedLength() returns the plain size, which
  // equals the width.
  if (lengthScale < 0.0f || velocityScale < 0.0f) {
    reader.Warn(lengthScale < 0.0f ? "lengthScale" : "velocityScale", "must not be negative; the particles draw as squares");
    lengthScale = 1.0f;
    velocityScale = 0.0f;
  }
}

}  // namespace engine
