#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextStyle.h"

namespace engine {

/// Turns UTF-8 text into textures with SDL_ttf. The texture holds white glyphs on transparent
/// pixels; the colour is applied when it is drawn, so fading or recolouring a label never
/// renders it again. Results are cached by (text, font, size, bold, alignment, wrap width),
/// least recently used dropped first.
class TextRenderer {
 public:
  /// Fonts default to the assets' "Fonts/DejaVuSans.ttf" and "Fonts/DejaVuSans-Bold.ttf".
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  static std::string DefaultFontPath(bool bold);
  /// A missing bold font falls back to the regular one, emboldened.
  void SetFontPaths(std::string regular, std::string bold);
  const std::string& fontPath(bool bold) const { return bold ? m_boldPath : m_regularPath; }

  /// Null for empty text or when the font cannot be opened (logged once per font).
  std::shared_ptr<Texture2D> Render(std::string_view text, const TextStyle& style);
  /// Size in pixels of the rendered text; (0, line height) for empty text.
  Vector2 Measure(std::string_view text, const TextStyle& style);
  /// Line height in pixels, 0 when the font is missing.
  int LineHeight(const TextStyle& style);

  void ClearCache();
  std::size_t cacheSize() const { return m_cache.size(); }
  /// Most textures kept.
  std::size_t cacheCapacity = 512;

 private:
  void* OpenFont(const TextStyle& style, bool* synthesizeBold);

  std::string m_regularPath;
  std::string m_boldPath;
  bool m_ttfStarted = false;
  std::map<std::pair<std::string, int>, void*> m_fonts;
  std::map<std::string, bool> m_failedFonts;
  std::list<std::pair<std::string, std::shared_ptr<Texture2D>>> m_lru;
  std::unordered_map<std::string, decltype(m_lru)::iterator> m_cache;
};

}  // namespace engine
