/*
 * Turns UTF-8 text into white textures with SDL_ttf, reusing opened fonts and finished textures.
 * Render gets its font from OpenFont, looks in a least-recently-used cache, and on a miss
 * rasterises the text and copies it into a Texture2D. m_cache maps each key to its node in m_lru,
 * so the two must change together. Measure goes through Render, so measuring non-empty text also
 * fills the cache.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

TTF_Font* AsFont(void* f) { return static_cast<TTF_Font*>(f); }

int ToWrappedAlign(TextAlignment a) {
  switch (a) {
    case TextAlignment::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Left:
      break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

std::string CacheKey(std::string_view text, const TextStyle& s, const std::string& font) {
  // NUL bytes keep the fields apart: size 24, bold, alignment 1 and wrap 300 give "24,1,1,300"
  // between font and text. The text comes last, so its content cannot pass for a style field.
  std::string key = font;
  key += '\0';
  key += std::to_string(s.size) + ',' + (s.bold ? '1' : '0') + ',' + std::to_string(int(s.alignment)) + ',' +
         std::to_string(s.wrapWidth);
  key += '\0';
  key.append(text);
  return key;
}

}  // namespace

std::string TextRenderer::DefaultFontPath(bool bold) {
  return std::string(DR_ASSETS_DIR) + (bold ? "/Fonts/DejaVuSans-Bold.ttf" : "/Fonts/DejaVuSans.ttf");
}

TextRenderer::TextRenderer() : m_regularPath(DefaultFontPath(false)), m_boldPath(DefaultFontPath(true)) {
  if (TTF_Init() == 0) {
    m_ttfStarted = true;
  } else {
    Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
  }
}

TextRenderer::~TextRenderer() {
  ClearCache();
  // Fonts must be closed before TTF_Quit shuts down the library they belong to.
  for (auto& [key, font] : m_fonts) TTF_CloseFont(AsFont(font));
  if (m_ttfStarted) TTF_Quit();
}

void TextRenderer::SetFontPaths(std::string regular, std::string bold) {
  m_regularPath = std::move(regular);
  m_boldPath = std::move(bold);
  // Clearing the failures gives paths that failed before another try. Open fonts can stay, being
  // keyed by path and size.
  m_failedFonts.clear();
  ClearCache();
}

void* TextRenderer::OpenFont(const TextStyle& style, bool* synthesizeBold) {
  *synthesizeBold = false;
  if (!m_ttfStarted) return nullptr;
  std::string path = !style.font.empty() ? style.font : (style.bold ? m_boldPath : m_regularPath);
  // Only the default bold font falls back to the regular file with synthesized bold; a font named
  // by the style is opened as it is.
  if (style.font.empty() && style.bold && !std::filesystem::exists(path)) {
    path = m_regularPath;
    *synthesizeBold = true;
  }
  int size = std::clamp(style.size, kMinSize, kMaxSize);
  auto key = std::make_pair(path, size);
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  // Failures are kept per path, so a bad file is not retried at another size and logs one error
  // until SetFontPaths clears the record.
  if (m_failedFonts.count(path)) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    Log::Error("text: cannot open font " + path + ": " + TTF_GetError());
    m_failedFonts[path] = true;
    return nullptr;
  }
  m_fonts[key] = font;
  return font;
}

std::shared_ptr<Texture2D> TextRenderer::Render(std::string_view text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  bool synthesizeBold = false;
  TTF_Font* font = AsFont(OpenFont(style, &synthesizeBold));
  if (!font) return nullptr;

  std::string key = CacheKey(text, style, fontPath(style.bold) + style.font);
  if (auto it = m_cache.find(key); it != m_cache.end()) {
    // Splicing moves the node to the front without invalidating the iterator held in m_cache.
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    return it->second->second;
  }

  TTF_SetFontStyle(font, synthesizeBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontWrappedAlign(font, ToWrappedAlign(style.alignment));
  std::string utf8(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                         Uint32(std::max(0, style.wrapWidth)));
  // The font object is shared by all styles with this path and size, so the synthetic bold must
  // not outlast this call.
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  if (!rendered) {
    Log::Error(std::string("text: rendering failed: ") + TTF_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  // This must precede the constructor, which would clamp the size and leave a pixel count that
  // SetPixels32 rejects.
  if (rgba->w > Texture2D::kMaxSize || rgba->h > Texture2D::kMaxSize) {
    Log::Error("text: rendered text too large (" + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) + ")");
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
  std::vector<Color32> pixels(std::size_t(rgba->w) * std::size_t(rgba->h));
  for (int row = 0; row < rgba->h; ++row) {
    // SDL rows run top down and may be padded, hence the pitch; texture rows run bottom up. With
    // height 3, surface row 0 lands in texture row 2.
    const auto* src = static_cast<const Uint8*>(rgba->pixels) + std::ptrdiff_t(row) * rgba->pitch;
    std::memcpy(pixels.data() + std::size_t(rgba->h - 1 - row) * std::size_t(rgba->w), src, std::size_t(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  texture->SetPixels32(pixels);
  texture->Apply();

  m_lru.emplace_front(key, texture);
  m_cache[key] = m_lru.begin();
  // A capacity of 0 counts as 1, so the entry just added survives. The map entry goes first
  // because its key is read from the list node.
  while (m_cache.size() > std::max<std::size_t>(cacheCapacity, 1)) {
    m_cache.erase(m_lru.back().first);
    m_lru.pop_back();
  }
  return texture;
}

Vector2 TextRenderer::Measure(std::string_view text, const TextStyle& style) {
  // Empty text has no texture but still takes up one line's height.
  if (text.empty()) return {0.0f, float(LineHeight(style))};
  auto texture = Render(text, style);
  return texture ? Vector2{float(texture->width()), float(texture->height())} : Vector2{};
}

int TextRenderer::LineHeight(const TextStyle& style) {
  bool synthesizeBold = false;
  TTF_Font* font = AsFont(OpenFont(style, &synthesizeBold));
  return font ? TTF_FontLineSkip(font) : 0;
}

void TextRenderer::ClearCache() {
  m_cache.clear();
  m_lru.clear();
}

}  // namespace engine
