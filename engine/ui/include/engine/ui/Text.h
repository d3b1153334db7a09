#pragma once
// A text label: UTF-8 text set in the TTF font at `font` (empty: the assets' default font) at
// `fontSize` canvas units, placed in the rect by `alignment` and wrapped at the rect's width unless
// horizontalOverflow is Overflow. Glyphs are rendered at the screen's pixel size, so they stay
// sharp at any canvas scale.

#include <string>

#include "engine/render/Draw2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ITextElement.h"

namespace engine {

class Text : public Graphic, public ITextElement {
 public:
  enum class FontStyle { Normal, Bold };
  static constexpr EnumName<FontStyle> kFontStyleNames[] = {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}};
  enum class HorizontalWrapMode { Wrap, Overflow };
  static constexpr EnumName<HorizontalWrapMode> kHorizontalWrapModeNames[] = {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}};

  Text();

  /// Font file as a resource path ("Fonts/DejaVuSans.ttf"); empty takes the default.
  std::string font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

  const std::string& text() const override { return m_text; }
  void SetText(std::string text) override { m_text = std::move(text); }

  /// Size the text needs unwrapped, in canvas units; (0, 0) when no text renderer is installed.
  Vector2 preferredSize() const;

  void Draw(UIDrawContext& context) override;
  void Deserialize(const FieldReader& reader) override;

 private:
  TextStyle StyleAt(float pixelsPerUnit, float wrapWidth) const;

  std::string m_text;
  mutable std::string m_fontKey;
  mutable std::string m_fontPath;
};

}  // namespace engine
