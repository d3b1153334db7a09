/*
 * Runs the render side of the engine: it steps particle systems, draws the scene through the
 * cameras, runs overlay passes on top and reads the picture back. RenderFrame() gathers enabled
 * cameras and sorted renderers, computes one light colour, and for each camera draws the
 * background and then the renderers that pass its mask and view test. Drawing and read-back go
 * through m_backend, which is replaced by a NullRenderBackend when none is given, so the methods
 * use it without a null check. ReadPixels() and SaveScreenshot() depend on a backend that keeps
 * its pixels and fail with a logged error otherwise.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/Texture2D.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> backend) : m_backend(std::move(backend)) {
  // Keeps m_backend non-null; SetBackend() upholds the same rule.
  if (!m_backend) m_backend = std::make_unique<NullRenderBackend>();
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<IRenderBackend> backend) {
  return engine.InstallSystem(std::make_shared<RenderSystem>(std::move(backend)), LoopSlot::Render);
}

RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<IRenderBackend> backend) {
  m_backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

TextRenderer& RenderSystem::text() {
  // Created on first request, so a run that draws no overlay and asks for no text does not build
  // one.
  if (!m_text) m_text = std::make_unique<TextRenderer>();
  return *m_text;
}

int RenderSystem::AddOverlayPass(int order, OverlayPass pass) {
  // Ids count upwards and are not reused after a removal, so an old id cannot remove a newer pass.
  int id = m_nextOverlayId++;
  m_overlays.push_back({id, order, std::move(pass)});
  // The stable sort keeps passes of equal order in the sequence they were added.
  std::stable_sort(m_overlays.begin(), m_overlays.end(),
                   [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(m_overlays, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::OnLateUpdate() {
  float dt = Engine::Current().time().deltaTime;
  for (ParticleSystem* ps : Engine::Current().FindObjectsOfType<ParticleSystem>()) {
    if (ps->enabled()) ps->Simulate(dt);
  }
}

std::vector<Renderer*> RenderSystem::CollectRenderers() const {
  std::vector<Renderer*> renderers;
  Engine* engine = Engine::TryCurrent();
  if (!engine) return renderers;
  // The layer name is resolved once per renderer here rather than in each comparison of the sort.
  struct Keyed {
    int layer;
    int order;
    Renderer* renderer;
  };
  std::vector<Keyed> keyed;
  for (Renderer* r : engine->FindObjectsOfType<Renderer>()) {
    if (r->enabled()) keyed.push_back({m_layers.GetLayerValueFromName(r->sortingLayerName), r->sortingOrder, r});
  }
  // Layer decides first and sortingOrder breaks ties: layer 0 with order 99 is drawn before layer
  // 1 with order 0. Full ties keep the order in which the objects were found.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  renderers.reserve(keyed.size());
  for (const Keyed& k : keyed) renderers.push_back(k.renderer);
  return renderers;
}

Color RenderSystem::SceneLight() const {
  Color light = RenderSettings::ambientLight();
  if (Engine* engine = Engine::TryCurrent()) {
    for (Light* l : engine->FindObjectsOfType<Light>()) {
      if (!l->enabled() || l->type != Light::Type::Directional) continue;
      // The alpha is zeroed so lights add up in RGB alone. Ambient red 0.2 plus a light of red 0.5
      // at intensity 2 gives 1.2, which the clamp below cuts to 1.
      light = light + Color(l->color.r, l->color.g, l->color.b, 0.0f) * l->intensity;
    }
  }
  return {std::clamp(light.r, 0.0f, 1.0f), std::clamp(light.g, 0.0f, 1.0f), std::clamp(light.b, 0.0f, 1.0f), 1.0f};
}

void RenderSystem::DrawSky(const Camera& camera) {
  switch (camera.clearFlags) {
    case Camera::ClearFlags::Nothing:
      return;
    case Camera::ClearFlags::SolidColor:
      m_backend->Clear(camera.backgroundColor);
      return;
    case Camera::ClearFlags::Skybox:
      break;
  }
  // The skybox falls back in steps: no material uses the camera's background colour, no texture
  // uses the opaque tint, and a texture is stretched over the whole screen whatever its aspect
  // ratio.
  std::shared_ptr<Material> sky = RenderSettings::skybox();
  if (!sky) {
    m_backend->Clear(camera.backgroundColor);
    return;
  }
  Color tint = sky->GetColor("_Tint") * sky->color();
  const Texture2D* texture = sky->FindTexture("_MainTex");
  if (!texture) {
    m_backend->Clear(Color(tint.r, tint.g, tint.b, 1.0f));
    return;
  }
  // The quad is alpha-blended, so translucent parts of the sky show this black rather than
  // leftovers of earlier drawing.
  m_backend->Clear(Color::black());
  float w = float(m_backend->width()), h = float(m_backend->height());
  Quad q;
  q.corners[0] = {0, 0};
  q.corners[1] = {w, 0};
  q.corners[2] = {w, h};
  q.corners[3] = {0, h};
  q.source = texture->rect();
  q.color = tint;
  m_backend->DrawQuad(texture, q, BlendMode::Alpha);
}

void RenderSystem::RenderFrame() {
  m_stats = {};
  m_backend->BeginFrame();
  Engine* engine = Engine::TryCurrent();
  std::vector<Camera*> cameras;
  if (engine) {
    for (Camera* c : engine->FindObjectsOfType<Camera>()) {
      if (c->enabled()) cameras.push_back(c);
    }
  }
  // Cameras with a lower depth draw first, so higher ones end up on top; equal depths keep their
  // found order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Without a camera DrawSky() does not run, so the screen is cleared here instead.
  if (cameras.empty()) m_backend->Clear(Color::black());

  if (!cameras.empty()) {
    std::vector<Renderer*> renderers = CollectRenderers();
    m_stats.renderers = int(renderers.size());
    // Shared by the cameras, so a renderer counts as culled only when no camera drew it, whether
    // the mask or the view test rejected it.
    std::vector<bool> seen(renderers.size(), false);
    const Color light = SceneLight();
    for (Camera* camera : cameras) {
      DrawSky(*camera);
      SceneView view(*m_backend, *camera, light);
      for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        // Layer 5 tests bit 1 << 5 = 32 of the mask. The & 31 keeps the shift within the width of
        // an int.
        if (!(camera->cullingMask & (1 << (r->gameObject().layer() & 31)))) continue;
        if (!view.IsVisible(r->bounds())) continue;
        seen[i] = true;
        r->Render(view);
      }
      m_stats.draws += view.drawCount();
    }
    m_stats.culled = int(std::count(seen.begin(), seen.end(), false));
  }

  if (!m_overlays.empty()) {
    Draw2D draw(*m_backend, &text());
    // A pass may add or remove passes; run the ones present when the overlay began.
    std::vector<Overlay> passes = m_overlays;
    for (const Overlay& o : passes) {
      o.pass(draw);
      // Removes a clip rectangle the pass may have left, so it does not cut off the next pass.
      m_backend->SetClipRect(std::nullopt);
    }
  }
}

bool RenderSystem::ReadPixels(const Rect& screenRect, Texture2D& into, int destX, int destY) {
  // The block is cut to the screen. With x = -10 and width 50, x0 is 0 and x1 is 40, and left
  // below becomes destX + 10, so the remaining pixels keep their place in the texture.
  int x0 = std::max(0, int(std::floor(screenRect.x))), y0 = std::max(0, int(std::floor(screenRect.y)));
  int x1 = std::min(m_backend->width(), int(std::floor(screenRect.x)) + int(std::lround(screenRect.width)));
  int y1 = std::min(m_backend->height(), int(std::floor(screenRect.y)) + int(std::lround(screenRect.height)));
  if (x1 <= x0 || y1 <= y0) {
    Log::Error("ReadPixels: the rectangle lies outside the screen");
    return false;
  }
  auto pixels = m_backend->ReadPixels(x0, y0, x1 - x0, y1 - y0);
  if (!pixels) {
    Log::Error(std::string("ReadPixels: the ") + m_backend->name() + " backend keeps no pixels");
    return false;
  }
  const int w = x1 - x0, h = y1 - y0;
  // Screen row y0 + r lands on texture row destY + (bottom of the block - r), keeping it upright.
  const int blockBottom = int(std::floor(screenRect.y)) + int(std::lround(screenRect.height)) - 1;
  const int left = destX + (x0 - int(std::floor(screenRect.x)));
  for (int r = 0; r < h; ++r) {
    // For a rectangle at y 0 with height 4 and destY 0, blockBottom is 3: screen row 0 goes to
    // texture row 3 and screen row 3 to texture row 0.
    int ty = destY + (blockBottom - (y0 + r));
    if (ty < 0 || ty >= into.height()) continue;
    // Clips the row to the texture. With left -3, w 10 and a texture 5 wide, skip is 3 and count
    // is min(10, 8) - 3 = 5, which fills columns 0 to 4.
    int skip = std::max(0, -left), count = std::min(w, into.width() - left) - skip;
    if (count <= 0) continue;
    into.SetPixels32(left + skip, ty, count, 1,
                     std::span<const Color32>(pixels->data() + std::size_t(r) * std::size_t(w) + std::size_t(skip),
                                              std::size_t(count)));
  }
  return true;
}

std::shared_ptr<Texture2D> RenderSystem::ReadPixels(const Rect& screenRect) {
  auto texture = std::make_shared<Texture2D>(std::max(0, int(std::lround(screenRect.width))),
                                             std::max(0, int(std::lround(screenRect.height))));
  // The other overload writes pixels without calling Apply(), so that follows here. Parts of the
  // rectangle off the screen are not written.
  if (!ReadPixels(screenRect, *texture, 0, 0)) return nullptr;
  texture->Apply();
  return texture;
}

std::optional<Color> RenderSystem::ReadPixel(int x, int y) {
  auto pixels = m_backend->ReadPixels(x, y, 1, 1);
  if (!pixels) return std::nullopt;
  return (*pixels)[0].ToColor();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  auto pixels = m_backend->ReadPixels(0, 0, m_backend->width(), m_backend->height());
  if (!pixels) {
    Log::Error("Screenshot: the " + std::string(m_backend->name()) + " backend keeps no pixels");
    return false;
  }
  std::vector<std::uint8_t> png = PngCodec::Encode(m_backend->width(), m_backend->height(), *pixels);
  if (png.empty()) {
    Log::Error("Screenshot: PNG encoding failed");
    return false;
  }
  // The PNG goes to a temporary file beside the target and is renamed over it, so a failed write
  // leaves an existing screenshot untouched.
  std::filesystem::path target(path), temp(path + ".tmp");
  {
    // The enclosing block ends the stream's lifetime, so the file is closed before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
      Log::Error("Screenshot: cannot write " + temp.string());
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    Log::Error("Screenshot: cannot replace " + target.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
