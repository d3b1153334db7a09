// One frame of a busy race screen on the software surface: 200 rotated 64 x 64 sprites, 50 UI
// images and 20 texts at 1280 x 720. "ours" goes through the render system (collecting,
// sorting, culling, world-to-screen, the overlay pass); "anchor" issues the same draws straight
// to SDL's renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "render/SdlTexture.h"

namespace {

using namespace engine;

// Both variants build the same Content and then draw it once per iteration, sprites first, then
// images, then texts. The first turns the sprites into game objects seen by a camera and draws the
// rest from an overlay callback. The second works out pixel positions, drawing order, tints and
// rotation by hand for SDL, so a change to the camera, the layout or the style must keep the two
// in step. Textures, objects and the anchor's text pictures are made before timing starts.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 200, kImages = 50, kTexts = 20;
constexpr float kPixelsPerUnit = 100.0f;  // the camera below shows 100 pixels per unit

std::string FontPath() {
  // The environment variable wins only if its file exists; otherwise the default font is tried,
  // and an empty result means no font was found.
  if (const char* env = std::getenv("DR_BENCH_FONT"); env && std::filesystem::exists(env)) return env;
  std::string assets = TextRenderer::DefaultFontPath(false);
  return std::filesystem::exists(assets) ? assets : std::string();
}

std::shared_ptr<Texture2D> Pattern(int seed) {
  auto t = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Squared distance from the centre gives a disc with a soft rim: (32, 32) has 0 and is
      // opaque, (32, 1) has 961 and gets alpha 128, and the corner (0, 0) has 2048 and is
      // transparent.
      int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
      std::uint8_t a = d < 30 * 30 ? 255 : (d < 32 * 32 ? 128 : 0);
      // Red wraps modulo 256 for the later seeds: x = 63 with seed 3 gives 252 + 150 = 402, stored
      // as 146.
      t->SetPixel32(x, y, Color32{std::uint8_t(x * 4 + seed * 50), std::uint8_t(y * 4), std::uint8_t(seed * 60), a});
    }
  }
  t->Apply();
  return t;
}

// The content both variants draw, laid out once.
struct Content {
  std::vector<std::shared_ptr<Texture2D>> textures;
  struct SpriteDraw {
    int texture;
    Vector2 world;
    float degrees;
    Color tint;
    int order;
  };
  std::vector<SpriteDraw> sprites;
  std::vector<Rect> images;
  std::vector<std::string> texts;
  std::string font;

  Content() {
    for (int i = 0; i < 4; ++i) textures.push_back(Pattern(i));
    for (int i = 0; i < kSprites; ++i) {
      // A grid of 20 columns by 10 rows, whose centres run from (-6, -3.2) to about (5.78, 3.1),
      // inside the camera's 12.8 by 7.2 units. Order i % 5 spreads neighbours over five layers, so
      // creation order alone is not the drawing order.
      sprites.push_back({i % 4, {-6.0f + float(i % 20) * 0.62f, -3.2f + float(i / 20) * 0.7f}, float(i * 7 + 3),
                         Color(1.0f, 0.5f + 0.5f * float(i % 2), 1.0f, 0.9f), i % 5});
    }
    for (int i = 0; i < kImages; ++i) images.push_back(Rect{20.0f + float(i % 10) * 124.0f, 20.0f + float(i / 10) * 136.0f, 64, 64});
    // The number is glued to a leading 1, so i = 3 gives "Lap 3  1111 km/h"; every text is
    // different.
    for (int i = 0; i < kTexts; ++i) texts.push_back("Lap " + std::to_string(i) + "  1" + std::to_string(i * 37) + " km/h");
    font = FontPath();
  }
  Rect TextRect(int i) const { return Rect{40.0f + float(i % 4) * 300.0f, 600.0f + float(i / 4) * 22.0f, 280, 22}; }
};

TextStyle Style() {
  TextStyle s;
  s.size = 18;
  return s;
}

void RenderFrameOurs(benchmark::State& state) {
  // Declared before the engine because the overlay callback below holds a reference to it.
  Content content;
  Engine engine;
  EngineSetup setup;
  setup.render = CreateSoftwareBackend(kWidth, kHeight);
  SetUpEngine(engine, std::move(setup));
  auto* system = engine.FindService<RenderSystem>();
  if (!content.font.empty()) system->text().SetFontPaths(content.font, content.font);
  auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, -10});
  // Half the view height in units: 720 / 2 / 100 = 3.6, which makes one unit 100 pixels, as the
  // anchor's arithmetic assumes.
  cam->orthographicSize = float(kHeight) / 2.0f / kPixelsPerUnit;
  cam->clearFlags = Camera::ClearFlags::SolidColor;
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (auto& t : content.textures) sprites.push_back(Sprite::Create(t, kPixelsPerUnit));
  for (const auto& s : content.sprites) {
    auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    r->sprite = sprites[std::size_t(s.texture)];
    r->color = s.tint;
    r->sortingOrder = s.order;
    r->transform().SetPosition({s.world.x, s.world.y, 0});
    r->transform().SetRotation(Quaternion::Euler(0, 0, s.degrees));
  }
  system->AddOverlayPass(0, [&](Draw2D& draw) {
    for (int i = 0; i < kImages; ++i) draw.DrawImage(*content.textures[std::size_t(i % 4)], content.images[std::size_t(i)]);
    for (int i = 0; i < kTexts; ++i) draw.DrawText(content.texts[std::size_t(i)], Style(), content.TextRect(i), Color(1, 1, 0, 1));
  });
  for (auto _ : state) {
    system->RenderFrame();
    system->backend().Present();
  }
  state.counters["draws"] = system->lastFrameStats().draws;
  if (content.font.empty()) state.SetLabel("no font found: texts left out");
}

// Clamps to 0..1 before scaling, then rounds halves up: 0.5 becomes 127.5 and so 128.
Uint8 Byte(float v) { return Uint8(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

void RenderFrameAnchor(benchmark::State& state) {
  Content content;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> textures;
  for (auto& t : content.textures) textures.push_back(bench::UploadToSdl(renderer, *t));
  // Texts are rendered once beforehand, as any cache would.
  std::vector<SDL_Texture*> texts;
  std::vector<SDL_FRect> textRects;
  TextRenderer text;
  if (!content.font.empty()) text.SetFontPaths(content.font, content.font);
  for (int i = 0; !content.font.empty() && i < kTexts; ++i) {
    auto t = text.Render(content.texts[std::size_t(i)], Style());
    texts.push_back(bench::UploadToSdl(renderer, *t));
    Rect r = content.TextRect(i);
    // Uses the rendered picture's own size, not the 280 by 22 layout box, so the copy is not
    // stretched.
    textRects.push_back({r.x, r.y, float(t->width()), float(t->height())});
  }
  // The same drawing order: order in layer, then creation.
  std::vector<const Content::SpriteDraw*> order;
  // The bound must cover every order Content hands out (i % 5); a sprite with a higher order would
  // be left out. Sprites 0, 5, 10 and so on come first.
  for (int o = 0; o < 5; ++o)
    for (const auto& s : content.sprites)
      if (s.order == o) order.push_back(&s);

  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    for (const auto* s : order) {
      SDL_Texture* tex = textures[std::size_t(s->texture)];
      // World y points up and SDL's points down, hence the minus; the 32 moves from the centre to
      // the top left corner. The first sprite, at (-6, -3.2), lands at (8, 648).
      SDL_FRect dst{float(kWidth) / 2 + s->world.x * kPixelsPerUnit - 32, float(kHeight) / 2 - s->world.y * kPixelsPerUnit - 32,
                    64, 64};
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(tex, Byte(s->tint.r), Byte(s->tint.g), Byte(s->tint.b));
      SDL_SetTextureAlphaMod(tex, Byte(s->tint.a));
      // SDL turns clockwise for positive angles, so the angle is negated to match the engine's
      // rotation.
      SDL_RenderCopyExF(renderer, tex, nullptr, &dst, -double(s->degrees), nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < kImages; ++i) {
      SDL_Texture* tex = textures[std::size_t(i % 4)];
      const Rect& r = content.images[std::size_t(i)];
      SDL_FRect dst{r.x, r.y, r.width, r.height};
      // Colour and alpha modulation stay on a texture, and the sprites share these four, so their
      // tint must be undone here. The blend mode set for the sprites carries over as well.
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_RenderCopyF(renderer, tex, nullptr, &dst);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SDL_SetTextureColorMod(texts[i], 255, 255, 0);
      SDL_RenderCopyF(renderer, texts[i], nullptr, &textRects[i]);
    }
    // SDL may queue draw commands; flushing makes them run inside the iteration being timed.
    SDL_RenderFlush(renderer);
  }
  // Destroying the renderer also frees its textures, so they go first; the surface it draws into
  // goes last.
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  if (content.font.empty()) state.SetLabel("no font found: texts left out");
}

}  // namespace

BENCHMARK(RenderFrameOurs)->Name("RenderFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderFrameAnchor)->Name("RenderFrame/anchor")->Unit(benchmark::kMicrosecond);
